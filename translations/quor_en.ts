<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AppTitle</name>
    <message>
        <source>Quor软件</source>
        <translation>Quor</translation>
    </message>
</context>
<context>
    <name>CHelpView</name>
    <message>
        <source>帮助.html</source>
        <translation>help_en.html</translation>
    </message>
</context>
<context>
    <name>CSetParamDlg</name>
    <message>
        <source>设置仪器参数</source>
        <translation>Instrument parameters</translation>
    </message>
    <message>
        <source>地址(1-254):</source>
        <translation>Address (1-254):</translation>
    </message>
    <message>
        <source>仪器编号:</source>
        <translation>Instrument number:</translation>
    </message>
    <message>
        <source>&lt;=10个字母或数字</source>
        <translation>&lt;= 10 letters or digits</translation>
    </message>
    <message>
        <source>测量名称:</source>
        <translation>Measurement name:</translation>
    </message>
    <message>
        <source>&lt;=18个英文或汉字</source>
        <translation>&lt;= 18 characters</translation>
    </message>
    <message>
        <source>循环记录</source>
        <translation>Circular</translation>
    </message>
    <message>
        <source>测量记录数:</source>
        <translation>Records to take:</translation>
    </message>
    <message>
        <source>记录间隔:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>记录间隔单位</source>
        <translation>Interval unit</translation>
    </message>
    <message>
        <source>工作LED闪烁:</source>
        <translation>Working LED:</translation>
    </message>
    <message>
        <source>当前计算机时间:</source>
        <translation>Computer time:</translation>
    </message>
    <message>
        <source>延时:</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>温度测量单位:</source>
        <translation>Temperature unit:</translation>
    </message>
    <message>
        <source>温度报警域值:</source>
        <translation>Temperature alarm limits:</translation>
    </message>
    <message>
        <source>湿度报警域值:</source>
        <translation>Humidity alarm limits:</translation>
    </message>
    <message>
        <source>噪声报警域值:</source>
        <translation>Sound alarm limits:</translation>
    </message>
    <message>
        <source>采样速度:</source>
        <translation>Sampling speed:</translation>
    </message>
    <message>
        <source>声级:</source>
        <translation>Weighting:</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source> 高</source>
        <translation> High</translation>
    </message>
    <message>
        <source>报警方式:</source>
        <translation>Alarm indication:</translation>
    </message>
    <message>
        <source>气压测量单位:</source>
        <translation>Pressure unit:</translation>
    </message>
    <message>
        <source>流量测量单位:</source>
        <translation>Flow unit:</translation>
    </message>
    <message>
        <source>流量计算参数:</source>
        <translation>Flow coefficients:</translation>
    </message>
    <message>
        <source>流量计算参数: A</source>
        <translation>Flow coefficient: A</translation>
    </message>
    <message>
        <source>流量计算参数: B</source>
        <translation>Flow coefficient: B</translation>
    </message>
    <message>
        <source>流量计算参数: C</source>
        <translation>Flow coefficient: C</translation>
    </message>
    <message>
        <source>默认参数</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source> 低</source>
        <translation> Low</translation>
    </message>
</context>
<context>
    <name>ChartLegend</name>
    <message>
        <source>下限</source>
        <translation>low limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>high limit</translation>
    </message>
</context>
<context>
    <name>DataViewChart</name>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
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
        <translation>Diff press</translation>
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
    <name>FrameTexts</name>
    <message>
        <source>仪器通讯</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>记录查询</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation>Help</translation>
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
    <name>InstrumentDialogs</name>
    <message>
        <source>记录文件保存为</source>
        <translation>Save record file as</translation>
    </message>
    <message>
        <source>记录文件 (*.QuorRec)</source>
        <translation>Record files (*.QuorRec)</translation>
    </message>
    <message>
        <source>正在读取仪器编号...</source>
        <translation>Reading instrument numbers...</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>低噪报警</source>
        <translation>Low sound alarm</translation>
    </message>
    <message>
        <source>高噪报警</source>
        <translation>High sound alarm</translation>
    </message>
    <message>
        <source>低温报警</source>
        <translation>Low temp. alarm</translation>
    </message>
    <message>
        <source>高温报警</source>
        <translation>High temp. alarm</translation>
    </message>
    <message>
        <source>低湿报警</source>
        <translation>Low hum. alarm</translation>
    </message>
    <message>
        <source>高湿报警</source>
        <translation>High hum. alarm</translation>
    </message>
    <message>
        <source>甲醛报警</source>
        <translation>Formaldehyde alarm</translation>
    </message>
    <message>
        <source>CO2报警</source>
        <translation>CO2 alarm</translation>
    </message>
    <message>
        <source>图例</source>
        <translation>Legend</translation>
    </message>
</context>
<context>
    <name>LibraryText</name>
    <message>
        <source>记录库:%s
不能打开!</source>
        <translation>Record library: %s
cannot be opened!</translation>
    </message>
    <message>
        <source>记录库:%s
不是记录库,没有改动它.</source>
        <translation>Record library: %s
is not a record library; it was left unchanged.</translation>
    </message>
    <message>
        <source>记录库的版本(%d)比本程序能用的版本(%d)新,请使用新版本的程序.记录库没有改动.</source>
        <translation>The record library&apos;s version (%d) is newer than this program can use (%d); use a newer program. The library was not changed.</translation>
    </message>
    <message>
        <source>本次不使用记录库.</source>
        <translation>Working without the record library this time.</translation>
    </message>
    <message>
        <source>已加入记录库,编号%lld.</source>
        <translation>Added to the record library as entry %lld.</translation>
    </message>
    <message>
        <source>记录库中已有此记录文件,编号%lld.</source>
        <translation>The record library already holds this record file (entry %lld).</translation>
    </message>
    <message>
        <source>不能加入记录库!</source>
        <translation>Cannot add to the record library!</translation>
    </message>
    <message>
        <source>记录库中没有编号为%lld的记录.</source>
        <translation>The record library has no entry %lld.</translation>
    </message>
    <message>
        <source>记录库中编号%lld的记录已被改动!</source>
        <translation>Entry %lld of the record library has been altered!</translation>
    </message>
    <message>
        <source>记录库中的%lld条记录都没有改动.</source>
        <translation>None of the %lld entries of the record library has been altered.</translation>
    </message>
    <message>
        <source>文件太大,不是记录文件</source>
        <translation>File too large to be a record file</translation>
    </message>
    <message>
        <source>%s_历史记录</source>
        <translation>%s_history</translation>
    </message>
    <message>
        <source>记录库出错!</source>
        <translation>Record library error!</translation>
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
        <translation>Start mode</translation>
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
    <message>
        <source>检测数据摘要</source>
        <translation>Summary of the recording</translation>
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
    <name>StatsTexts</name>
    <message>
        <source>通道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>记录数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最小值时间</source>
        <translation>Time of minimum</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最大值时间</source>
        <translation>Time of maximum</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>MKT</source>
        <translation>MKT</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Low limit</translation>
    </message>
    <message>
        <source>低于下限</source>
        <translation>Time below low limit</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>High limit</translation>
    </message>
    <message>
        <source>高于上限</source>
        <translation>Time above high limit</translation>
    </message>
    <message>
        <source>超限次数</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>超限</source>
        <translation>Limit side</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>峰值时间</source>
        <translation>Time of peak</translation>
    </message>
    <message>
        <source>(未结束)</source>
        <translation> (open)</translation>
    </message>
    <message>
        <source>%lld小时%02lld分%02lld秒</source>
        <translation>%lld h %02lld min %02lld s</translation>
    </message>
    <message>
        <source>符合限值</source>
        <translation>Within limits</translation>
    </message>
    <message>
        <source>超出限值:</source>
        <translation>Limits breached: </translation>
    </message>
    <message>
        <source>; 共计 </source>
        <translation>; in total </translation>
    </message>
    <message>
        <source>%s下限</source>
        <translation>%s low limit</translation>
    </message>
    <message>
        <source>%s上限</source>
        <translation>%s high limit</translation>
    </message>
</context>
<context>
    <name>StatusDisplay</name>
    <message>
        <source>%1:连接&lt;%2&gt;</source>
        <translation>%1: connected &lt;%2&gt;</translation>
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
        <source>%1:断开</source>
        <translation>%1: disconnected</translation>
    </message>
</context>
<context>
    <name>SummaryPages</name>
    <message>
        <source>记录仪型号</source>
        <translation>Logger model</translation>
    </message>
    <message>
        <source>设备类型</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>首条记录</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>末条记录</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>记录数</source>
        <translation>Record count</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>超限记录</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>另有 %d 次超限未列出</source>
        <translation>%d more excursions not listed</translation>
    </message>
    <message>
        <source>结论</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>曲线图</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>记录文件SHA-256</source>
        <translation>Record file SHA-256</translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation>Print time</translation>
    </message>
    <message>
        <source>审核人</source>
        <translation>Reviewed by</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>TableTexts</name>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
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
        <translation>Diff press</translation>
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
        <translation>Density</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>甲醛</source>
        <translation>HCHO</translation>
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
    <name>ToolbarDialog</name>
    <message>
        <source>—— 分隔符 ——</source>
        <translation>—— Separator ——</translation>
    </message>
</context>
<context>
    <name>VisualStyle</name>
    <message>
        <source>蓝色样式(&amp;B)</source>
        <translation>&amp;Blue style</translation>
    </message>
    <message>
        <source>黑色样式(&amp;L)</source>
        <translation>B&amp;lack style</translation>
    </message>
    <message>
        <source>银色样式(&amp;S)</source>
        <translation>&amp;Silver style</translation>
    </message>
    <message>
        <source>水绿色样式(&amp;A)</source>
        <translation>&amp;Aqua style</translation>
    </message>
</context>
<context>
    <name>quor::CAboutDlg</name>
    <message>
        <source>关于测试仪</source>
        <translation>About the instrument</translation>
    </message>
    <message>
        <source>1.0 版</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>程序版本 %1</source>
        <translation>Program version %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quor::CDataView</name>
    <message>
        <source>数据列表</source>
        <translation>Data list</translation>
    </message>
    <message>
        <source>参数列表</source>
        <translation>Parameter list</translation>
    </message>
    <message>
        <source>记录的参数</source>
        <translation>Recorded parameter</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>曲线图</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>查询时间范围</source>
        <translation>Time range</translation>
    </message>
    <message>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <source>前</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>前…天</source>
        <translation>Last … days</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>前…个月</source>
        <translation>Last … months</translation>
    </message>
    <message>
        <source>个月</source>
        <translation>months</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>至</source>
        <translation>To</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>表图排列</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>横排</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>纵排</source>
        <translation>Stacked</translation>
    </message>
    <message>
        <source>显示列表</source>
        <translation>Show list</translation>
    </message>
    <message>
        <source>显示曲线</source>
        <translation>Show chart</translation>
    </message>
    <message>
        <source>曲线图显示</source>
        <translation>Chart view</translation>
    </message>
    <message>
        <source>缩小10X</source>
        <translation>Zoom out 10X</translation>
    </message>
    <message>
        <source>缩小5X</source>
        <translation>Zoom out 5X</translation>
    </message>
    <message>
        <source>缩小2X</source>
        <translation>Zoom out 2X</translation>
    </message>
    <message>
        <source>不变(1x)</source>
        <translation>Unchanged (1x)</translation>
    </message>
    <message>
        <source>放大2X</source>
        <translation>Zoom in 2X</translation>
    </message>
    <message>
        <source>放大5X</source>
        <translation>Zoom in 5X</translation>
    </message>
    <message>
        <source>放大10X</source>
        <translation>Zoom in 10X</translation>
    </message>
    <message>
        <source>X轴:</source>
        <translation>X axis:</translation>
    </message>
    <message>
        <source>放大1.2X</source>
        <translation>Zoom in 1.2X</translation>
    </message>
    <message>
        <source>放大1.5X</source>
        <translation>Zoom in 1.5X</translation>
    </message>
    <message>
        <source>放大4X</source>
        <translation>Zoom in 4X</translation>
    </message>
    <message>
        <source>放大8X</source>
        <translation>Zoom in 8X</translation>
    </message>
    <message>
        <source>放大16X</source>
        <translation>Zoom in 16X</translation>
    </message>
    <message>
        <source>Y轴:</source>
        <translation>Y axis:</translation>
    </message>
    <message>
        <source>节点标记</source>
        <translation>Point marks</translation>
    </message>
    <message>
        <source>Excel 文件(*.xlsx)</source>
        <translation>Excel files (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel 文件(*.xls)</source>
        <translation>Excel 97-2003 files (*.xls)</translation>
    </message>
    <message>
        <source>CSV 文件(*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>文本文件(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>文件:%1
导出成功!</source>
        <translation>File: %1
exported.</translation>
    </message>
    <message>
        <source>文件:%1
导出失败!</source>
        <translation>File: %1
export failed!</translation>
    </message>
    <message>
        <source>显示统计</source>
        <translation>Show statistics</translation>
    </message>
    <message>
        <source>适合全部</source>
        <translation>Fit all</translation>
    </message>
    <message>
        <source>适合数据</source>
        <translation>Fit to data</translation>
    </message>
</context>
<context>
    <name>quor::CHelpView</name>
    <message>
        <source>操作说明</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>quor::CMainFrame</name>
    <message>
        <source>标题栏</source>
        <translation>Caption bar</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>导出(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>复制图形到剪贴板(&amp;C)</source>
        <translation>&amp;Copy chart to clipboard</translation>
    </message>
    <message>
        <source>打印(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)...</source>
        <translation>Print pre&amp;view...</translation>
    </message>
    <message>
        <source>直接打印</source>
        <translation>Print directly</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint setup...</translation>
    </message>
    <message>
        <source>最近的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>通讯(&amp;C)</source>
        <translation>&amp;Communication</translation>
    </message>
    <message>
        <source>连接测试仪(&amp;C)</source>
        <translation>&amp;Connect instrument</translation>
    </message>
    <message>
        <source>断开连接(&amp;D)</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>读入参数(&amp;I)</source>
        <translation>Read parameters (&amp;I)</translation>
    </message>
    <message>
        <source>设置参数(&amp;S)...</source>
        <translation>&amp;Set parameters...</translation>
    </message>
    <message>
        <source>校正时钟(&amp;T)</source>
        <translation>Set clock (&amp;T)</translation>
    </message>
    <message>
        <source>接收数据(&amp;R)</source>
        <translation>&amp;Receive records</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>标题栏(&amp;C)</source>
        <translation>&amp;Caption bar</translation>
    </message>
    <message>
        <source>自定义...</source>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>应用程序外观(&amp;A)</source>
        <translation>&amp;Application look</translation>
    </message>
    <message>
        <source>语言/Language</source>
        <translation>语言/Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>这是标题栏，可在其中向用户显示消息。</source>
        <translation>This is the caption bar, where messages for the user are shown.</translation>
    </message>
    <message>
        <source>打开记录文件</source>
        <translation>Open record file</translation>
    </message>
    <message>
        <source>记录文件 (*.QuorRec)</source>
        <translation>Record files (*.QuorRec)</translation>
    </message>
    <message>
        <source>语言的改变在程序下次启动时生效。</source>
        <translation>The language changes when the program starts next time.</translation>
    </message>
    <message>
        <source>确定退出吗?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>导出PDF...</source>
        <translation>Export PDF...</translation>
    </message>
    <message>
        <source>统计(&amp;J)</source>
        <translation>Statistics (&amp;J)</translation>
    </message>
    <message>
        <source>记录库(&amp;L)...</source>
        <translation>Record &amp;library...</translation>
    </message>
    <message>
        <source>白底(&amp;W)</source>
        <translation>&amp;White background</translation>
    </message>
</context>
<context>
    <name>quor::CQuorA1View</name>
    <message>
        <source>自动刷新</source>
        <translation>Auto refresh</translation>
    </message>
    <message>
        <source>间隔:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>设置的参数</source>
        <translation>Parameters set</translation>
    </message>
    <message>
        <source>记录的参数</source>
        <translation>Recorded parameter</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>Live readings</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>校正时钟</source>
        <translation>Set clock</translation>
    </message>
    <message>
        <source>读入参数</source>
        <translation>Read parameters</translation>
    </message>
    <message>
        <source>设置参数</source>
        <translation>Set parameters</translation>
    </message>
    <message>
        <source>接收数据</source>
        <translation>Receive records</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Stop recording</translation>
    </message>
</context>
<context>
    <name>quor::CSelPrintDlg</name>
    <message>
        <source>选择打印预览项(曲线或记录)</source>
        <translation>Choose what to preview (chart or records)</translation>
    </message>
    <message>
        <source>选择打印项</source>
        <translation>Choose what to print</translation>
    </message>
    <message>
        <source>曲线图(&amp;T)</source>
        <translation>Char&amp;t</translation>
    </message>
    <message>
        <source>数据报表(&amp;R)</source>
        <translation>&amp;Record table</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>摘要页</source>
        <translation>Summary pages</translation>
    </message>
    <message>
        <source>曲线图按屏幕显示</source>
        <translation>Chart as shown on screen</translation>
    </message>
</context>
<context>
    <name>quor::CSelectDialog</name>
    <message>
        <source>选择设备</source>
        <translation>Choose device</translation>
    </message>
    <message>
        <source>设备:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>仪器编号 %1</source>
        <translation>Instrument no. %1</translation>
    </message>
</context>
<context>
    <name>quor::FramePrint</name>
    <message>
        <source>打印失败!</source>
        <translation>Printing failed!</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>导出失败!</source>
        <translation>Export failed!</translation>
    </message>
</context>
<context>
    <name>quor::LibraryWindow</name>
    <message>
        <source>记录库</source>
        <translation>Record library</translation>
    </message>
    <message>
        <source>仪器编号</source>
        <translation>Instrument number</translation>
    </message>
    <message>
        <source>全部型号</source>
        <translation>All models</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>超限</source>
        <translation>Beyond limits</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>已审核</source>
        <translation>Reviewed</translation>
    </message>
    <message>
        <source>未审核</source>
        <translation>Not reviewed</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>测量名</source>
        <translation>Measurement name</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>首条记录</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>末条记录</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>记录数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>仪器历史记录</source>
        <translation>Logger history</translation>
    </message>
    <message>
        <source>导出...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>备注...</source>
        <translation>Note...</translation>
    </message>
    <message>
        <source>审核...</source>
        <translation>Review...</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>记录库出错!</source>
        <translation>Record library error!</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>记录文件 (*.QuorRec)</source>
        <translation>Record files (*.QuorRec)</translation>
    </message>
    <message>
        <source>备注:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>审核</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>审核意见:</source>
        <translation>Review comment:</translation>
    </message>
    <message>
        <source>确定要从记录库中删除编号为%1的记录吗?</source>
        <translation>Remove entry %1 from the record library?</translation>
    </message>
    <message>
        <source>记录库中的记录都没有改动.</source>
        <translation>No entry of the record library has been altered.</translation>
    </message>
    <message>
        <source>记录库中编号%1的记录已被改动!</source>
        <translation>Entry %1 of the record library has been altered!</translation>
    </message>
    <message>
        <source>文件:%1
导出失败!</source>
        <translation>File: %1
export failed!</translation>
    </message>
</context>
<context>
    <name>quor::StatsPane</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>结论</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>统计表</source>
        <translation>Statistics table</translation>
    </message>
    <message>
        <source>超限记录</source>
        <translation>Excursions</translation>
    </message>
</context>
<context>
    <name>quor::ToolbarDialog</name>
    <message>
        <source>自定义</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>可用的命令</source>
        <translation>Available commands</translation>
    </message>
    <message>
        <source>工具栏按钮</source>
        <translation>Toolbar buttons</translation>
    </message>
    <message>
        <source>添加(&amp;A) &gt;</source>
        <translation>&amp;Add &gt;</translation>
    </message>
    <message>
        <source>&lt; 删除(&amp;R)</source>
        <translation>&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>分隔符(&amp;S)</source>
        <translation>&amp;Separator</translation>
    </message>
    <message>
        <source>上移(&amp;U)</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>下移(&amp;D)</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>重置(&amp;E)</source>
        <translation>R&amp;eset</translation>
    </message>
    <message>
        <source>可用的命令:</source>
        <translation>Available commands:</translation>
    </message>
    <message>
        <source>工具栏按钮:</source>
        <translation>Toolbar buttons:</translation>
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
