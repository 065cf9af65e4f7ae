<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DataViewChart</name>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>露点</source>
        <translation>Dew point</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>差压</source>
        <translation>Diff. pressure</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
</context>
<context>
    <name>ExportWorkbook</name>
    <message>
        <source>记录的参数</source>
        <translation>Recorded parameter</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>数据记录</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>参数表</source>
        <translation>Parameters</translation>
    </message>
</context>
<context>
    <name>HidapiBackend</name>
    <message>
        <source>没有打开记录仪的权限: 安装 packaging/70-quor-loggers.rules 中的 udev 规则(复制到 /etc/udev/rules.d/,再执行 udevadm control --reload &amp;&amp; udevadm trigger)即可让登录的用户访问记录仪.</source>
        <translation>No permission to open the logger: install the udev rules of packaging/70-quor-loggers.rules (copy it to /etc/udev/rules.d/, then run udevadm control --reload &amp;&amp; udevadm trigger) to let the logged-in user reach loggers.</translation>
    </message>
</context>
<context>
    <name>InstrumentController</name>
    <message>
        <source>记录仪正被另一个程序使用,请稍后再试!</source>
        <translation>The logger is in use by another program. Please try again later!</translation>
    </message>
    <message>
        <source>连接到设备.</source>
        <translation>Connected to the device.</translation>
    </message>
    <message>
        <source>没发现有效设备!</source>
        <translation>No valid device found!</translation>
    </message>
    <message>
        <source>仪器没有参数信息,可能是一台新用的设备!</source>
        <translation>The instrument has no parameters; it may be a new device!</translation>
    </message>
    <message>
        <source>测试仪正在进行数据测量...</source>
        <translation>The instrument is measuring...</translation>
    </message>
    <message>
        <source>如要开始记录数据，请按测试仪上的按钮一次，将进行数据测量.</source>
        <translation>To start recording, press the button on the instrument once; it will then measure.</translation>
    </message>
    <message>
        <source>仪器正在做采样记录工作,不能更新时钟!</source>
        <translation>The instrument is recording; its clock cannot be set!</translation>
    </message>
    <message>
        <source>通讯出错，不能校正仪器时钟!</source>
        <translation>Communication error: the instrument clock could not be set!</translation>
    </message>
    <message>
        <source>校正仪器时钟OK.</source>
        <translation>Instrument clock set.</translation>
    </message>
    <message>
        <source>要停止记录数据吗?</source>
        <translation>Stop recording?</translation>
    </message>
    <message>
        <source>没有进行记录数据,不需要停止!</source>
        <translation>The instrument is not recording; nothing to stop!</translation>
    </message>
    <message>
        <source>没有数据记录,不能下载!</source>
        <translation>There are no records to download!</translation>
    </message>
    <message>
        <source>确定要下载数据吗?</source>
        <translation>Download the records?</translation>
    </message>
    <message>
        <source>下载出错!</source>
        <translation>Download failed!</translation>
    </message>
    <message>
        <source>正在接收数据,请稍候...</source>
        <translation>Receiving records, please wait...</translation>
    </message>
    <message>
        <source>数据尚未保存，确定放弃吗?</source>
        <translation>The records are not saved yet. Discard them?</translation>
    </message>
    <message>
        <source>文件:%s
不能保存!</source>
        <translation>File: %s
cannot be saved!</translation>
    </message>
    <message>
        <source>仪器中有%d条记录尚未下载，设置参数后这些记录将被清除。确定要继续吗?</source>
        <translation>The instrument holds %d records not yet downloaded; setting the parameters clears them. Continue?</translation>
    </message>
    <message>
        <source>%s:连接&lt;%s&gt;</source>
        <translation>%s: connected &lt;%s&gt;</translation>
    </message>
    <message>
        <source>联机</source>
        <translation>online</translation>
    </message>
    <message>
        <source>未联机</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>没发现设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>%s:断开</source>
        <translation>%s: disconnected</translation>
    </message>
    <message>
        <source>不认识这台仪器的型号(%s),不能读写它的参数或下载它的数据!</source>
        <translation>Unknown instrument model (%s): its parameters cannot be read or written nor its records downloaded!</translation>
    </message>
</context>
<context>
    <name>LoggerLink</name>
    <message>
        <source>%s: 记录仪的报告长度不够</source>
        <translation>%s: the logger&apos;s report is too short</translation>
    </message>
    <message>
        <source>%s: 记录仪没有送来参数包 %d</source>
        <translation>%s: the logger did not send parameter packet %d</translation>
    </message>
    <message>
        <source>%s: 记录仪没有送来数据块 %d</source>
        <translation>%s: the logger did not send data block %d</translation>
    </message>
</context>
<context>
    <name>ParamBlock</name>
    <message>
        <source>仪器地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>仪器编号</source>
        <translation>Instrument number</translation>
    </message>
    <message>
        <source>测量名称</source>
        <translation>Measurement name</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>设置时间</source>
        <translation>Set up at</translation>
    </message>
    <message>
        <source>设定记录总数</source>
        <translation>Records to take</translation>
    </message>
    <message>
        <source>采样间隔</source>
        <translation>Sampling interval</translation>
    </message>
    <message>
        <source>工作LED闪烁</source>
        <translation>Working LED</translation>
    </message>
    <message>
        <source>立即/手动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>温度报警值</source>
        <translation>Temperature alarm</translation>
    </message>
    <message>
        <source>湿度报警值</source>
        <translation>Humidity alarm</translation>
    </message>
    <message>
        <source>噪声报警值</source>
        <translation>Sound alarm</translation>
    </message>
    <message>
        <source>CO2报警值</source>
        <translation>CO2 alarm</translation>
    </message>
    <message>
        <source>甲醛报警值</source>
        <translation>Formaldehyde alarm</translation>
    </message>
    <message>
        <source>报警方式</source>
        <translation>Alarm indication</translation>
    </message>
    <message>
        <source>采样速度</source>
        <translation>Sampling speed</translation>
    </message>
    <message>
        <source>声级</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>记录开始时间</source>
        <translation>Recording started</translation>
    </message>
    <message>
        <source>实际记录数</source>
        <translation>Records taken</translation>
    </message>
    <message>
        <source>有无温度报警</source>
        <translation>Temperature alarms</translation>
    </message>
    <message>
        <source>有无湿度报警</source>
        <translation>Humidity alarms</translation>
    </message>
    <message>
        <source>有无噪声报警</source>
        <translation>Sound alarms</translation>
    </message>
    <message>
        <source>有无CO2报警</source>
        <translation>CO2 alarms</translation>
    </message>
    <message>
        <source>有无甲醛报警</source>
        <translation>Formaldehyde alarms</translation>
    </message>
    <message>
        <source>流量计算参数1</source>
        <translation>Flow coefficient 1</translation>
    </message>
    <message>
        <source>流量计算参数2</source>
        <translation>Flow coefficient 2</translation>
    </message>
    <message>
        <source>流量计算参数3</source>
        <translation>Flow coefficient 3</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>检测时闪</source>
        <translation>At each measurement</translation>
    </message>
    <message>
        <source>每隔5s</source>
        <translation>Every 5 s</translation>
    </message>
    <message>
        <source>每隔10s</source>
        <translation>Every 10 s</translation>
    </message>
    <message>
        <source>每隔20s</source>
        <translation>Every 20 s</translation>
    </message>
    <message>
        <source>每隔30s</source>
        <translation>Every 30 s</translation>
    </message>
    <message>
        <source>每隔60s</source>
        <translation>Every 60 s</translation>
    </message>
    <message>
        <source>循环记录</source>
        <translation>Circular</translation>
    </message>
    <message>
        <source>立即测量</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <source>手动测量</source>
        <translation>Manually</translation>
    </message>
    <message>
        <source>不闪</source>
        <translation>No flashing</translation>
    </message>
    <message>
        <source>慢闪</source>
        <translation>Slow flashing</translation>
    </message>
    <message>
        <source>快闪</source>
        <translation>Fast flashing</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>慢速</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>A级</source>
        <translation>A</translation>
    </message>
    <message>
        <source>C级</source>
        <translation>C</translation>
    </message>
    <message>
        <source>低温 </source>
        <translation>Low temp. </translation>
    </message>
    <message>
        <source>高温 </source>
        <translation>High temp. </translation>
    </message>
    <message>
        <source>低湿 </source>
        <translation>Low hum. </translation>
    </message>
    <message>
        <source>高湿 </source>
        <translation>High hum. </translation>
    </message>
    <message>
        <source>低噪 </source>
        <translation>Low sound </translation>
    </message>
    <message>
        <source>高噪 </source>
        <translation>High sound </translation>
    </message>
</context>
<context>
    <name>ParamForm</name>
    <message>
        <source>无</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>检测时闪</source>
        <translation>At each measurement</translation>
    </message>
    <message>
        <source>每隔5s</source>
        <translation>Every 5 s</translation>
    </message>
    <message>
        <source>每隔10s</source>
        <translation>Every 10 s</translation>
    </message>
    <message>
        <source>每隔20s</source>
        <translation>Every 20 s</translation>
    </message>
    <message>
        <source>每隔30s</source>
        <translation>Every 30 s</translation>
    </message>
    <message>
        <source>每隔60s</source>
        <translation>Every 60 s</translation>
    </message>
    <message>
        <source>℃(摄氏度)</source>
        <translation>℃ (Celsius)</translation>
    </message>
    <message>
        <source>℉(华氏度)</source>
        <translation>℉ (Fahrenheit)</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>慢速</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>A级</source>
        <translation>A</translation>
    </message>
    <message>
        <source>C级</source>
        <translation>C</translation>
    </message>
    <message>
        <source>不闪</source>
        <translation>No flashing</translation>
    </message>
    <message>
        <source>慢闪</source>
        <translation>Slow flashing</translation>
    </message>
    <message>
        <source>快闪</source>
        <translation>Fast flashing</translation>
    </message>
    <message>
        <source>手动测量</source>
        <translation>Manually</translation>
    </message>
    <message>
        <source>立即测量</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <source>请输入整数,不能带小数!</source>
        <translation>Enter a whole number, without decimals!</translation>
    </message>
    <message>
        <source>数值范围应在%d-%d之间!</source>
        <translation>The value must be between %d and %d!</translation>
    </message>
    <message>
        <source>请输入一个介于%d和%d之间的整数。</source>
        <translation>Enter a whole number between %d and %d.</translation>
    </message>
    <message>
        <source>温度报警域值</source>
        <translation>Temperature alarm limits</translation>
    </message>
    <message>
        <source>湿度报警域值</source>
        <translation>Humidity alarm limits</translation>
    </message>
    <message>
        <source>噪声报警域值</source>
        <translation>Sound alarm limits</translation>
    </message>
    <message>
        <source>请输入一个介于%s和%s之间的数字。</source>
        <translation>Enter a number between %s and %s.</translation>
    </message>
    <message>
        <source>请输入不超过%zu个字符。</source>
        <translation>Enter no more than %zu characters.</translation>
    </message>
    <message>
        <source>天</source>
        <translation>d</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>甲醛报警域值:</source>
        <translation>Formaldehyde alarm limit:</translation>
    </message>
    <message>
        <source>CO2报警域值:</source>
        <translation>CO2 alarm limit:</translation>
    </message>
    <message>
        <source>仪器编号应为&lt;=10个字母或数字!</source>
        <translation>The instrument number must be at most 10 letters or digits!</translation>
    </message>
    <message>
        <source>请输入一个介于0.01和10之间的数字。</source>
        <translation>Enter a number between 0.01 and 10.</translation>
    </message>
    <message>
        <source>%s的低值不能大于高值!</source>
        <translation>%s: the low value must not be above the high value!</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>不跟随公共文件夹中他人的符号链接</source>
        <translation>not following another user&apos;s symbolic link in a shared folder</translation>
    </message>
</context>
<context>
    <name>PrintListTrend</name>
    <message>
        <source>检测数据记录表</source>
        <translation>Measurement Record Table</translation>
    </message>
    <message>
        <source>检测曲线图</source>
        <translation>Measurement Chart</translation>
    </message>
    <message>
        <source>打印时间:%1  数据文件:%2.%3</source>
        <translation>Printed: %1  Data file: %2.%3</translation>
    </message>
    <message>
        <source>第 %1 页共 %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>RecordDocument</name>
    <message>
        <source>文件不完整:只读出%d条记录,参数中的记录数为%d条.</source>
        <translation>The file is incomplete: only %d records could be read; the parameters say %d.</translation>
    </message>
    <message>
        <source>文件:%s
不能打开!</source>
        <translation>File: %s
cannot be opened!</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>文件太短,不是记录文件</source>
        <translation>file too short, not a record file</translation>
    </message>
    <message>
        <source>文件标志不对,不是记录文件</source>
        <translation>wrong file mark, not a record file</translation>
    </message>
</context>
<context>
    <name>SocketBackend</name>
    <message>
        <source>记录仪的应答无效</source>
        <translation>invalid answer from the logger</translation>
    </message>
    <message>
        <source>记录仪断开了连接</source>
        <translation>the logger closed the connection</translation>
    </message>
    <message>
        <source>不是本系列的记录仪</source>
        <translation>not a logger of this series</translation>
    </message>
    <message>
        <source>%d 毫秒内没有应答</source>
        <translation>no answer within %d ms</translation>
    </message>
</context>
<context>
    <name>TableTexts</name>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>露点</source>
        <translation>Dew point</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>差压</source>
        <translation>Diff. pressure</translation>
    </message>
    <message>
        <source>噪声(dB)</source>
        <translation>Sound(dB)</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>CO2(PPM)</source>
        <translation>CO2(PPM)</translation>
    </message>
    <message>
        <source>当前日期[%s],向前%d天</source>
        <translation>Date [%s], %d days back</translation>
    </message>
    <message>
        <source>当前日期[%s],向前%d月</source>
        <translation>Date [%s], %d months back</translation>
    </message>
    <message>
        <source>日期从[%s]-[%s]</source>
        <translation>Dates from [%s] to [%s]</translation>
    </message>
    <message>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <source>空气密度</source>
        <translation>Air density</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>甲醛</source>
        <translation>Formaldehyde</translation>
    </message>
    <message>
        <source>CO2</source>
        <translation>CO2</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>编号:%s 测量名:%s </source>
        <translation>Number: %s Measurement: %s </translation>
    </message>
    <message>
        <source>%s 总记录数:%d  查询条件:%s 记录数:%d</source>
        <translation>%s Total records: %d  Query: %s Records: %d</translation>
    </message>
</context>
<context>
    <name>quorctl</name>
    <message>
        <source>确定要写入这些参数吗?</source>
        <translation>Write these parameters?</translation>
    </message>
    <message>
        <source>不能读回仪器参数!</source>
        <translation>The instrument parameters could not be read back!</translation>
    </message>
    <message>
        <source>读回的仪器参数与写入的不一致!</source>
        <translation>The parameters read back differ from those written!</translation>
    </message>
    <message>
        <source>没发现设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>文件:%s
导出失败!</source>
        <translation>File: %s
export failed!</translation>
    </message>
    <message>
        <source>文件:%s
导出成功!</source>
        <translation>File: %s
exported.</translation>
    </message>
    <message>
        <source>文件:%s
不能保存!</source>
        <translation>File: %s
cannot be saved!</translation>
    </message>
    <message>
        <source>所选时间范围内没有数据记录,没有报表可写!</source>
        <translation>No records in the chosen time range: no report to write!</translation>
    </message>
    <message>
        <source>选择设备 [%d]: </source>
        <translation>Choose a device [%d]: </translation>
    </message>
    <message>
        <source>与测试仪的连接已断开!</source>
        <translation>The connection to the instrument is lost!</translation>
    </message>
</context>
</TS>
