/*
 * Implements HidBackend over hidapi for the loggers' vendor and product ids. deviceCount
 * enumerates afresh and keeps each device's path and product string, and productString and open
 * read them by index, so they see the list from the latest deviceCount call. open takes report
 * lengths from the hidraw node's descriptor in sysfs, with kHidapiFallbackReportLength where none
 * is found. It wraps the handle in a connection that keeps hidapi's reason for a failed transfer.
 * An open failure becomes a message naming the path, with a udev hint for permission errors.
 */
#include "link/hid/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "link/hid/hid_report_descriptor.h"
#include "model/text_helpers.h"
#include "model/tr_text.h"

namespace quor {
namespace {

// Takes each wchar_t as one code point and drops any value above U+10FFFF.
std::string ToUtf8(const wchar_t* text) {
  std::string out;
  for (; *text != 0; ++text) {
    const auto c = static_cast<char32_t>(*text);
    if (c < 0x110000) AppendUtf8(c, out);
  }
  return out;
}

// Report lengths of the hidraw node at `path` from its descriptor in sysfs.
HidReportLengths ReadReportLengths(const std::string& path) {
  // The node is the text after the last slash, so /dev/hidraw3 gives hidraw3; with no slash, npos
  // + 1 wraps to 0 and the whole path is used.
  std::string node = path.substr(path.rfind('/') + 1);
  std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  // A missing file leaves the vector empty, which parses to lengths 0 and so to the fallback
  // length.
  std::vector<uint8_t> descriptor{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
  HidReportLengths lengths = ParseReportLengths(descriptor.data(), descriptor.size());
  if (lengths.input == 0) lengths.input = kHidapiFallbackReportLength;
  if (lengths.output == 0) lengths.output = kHidapiFallbackReportLength;
  return lengths;
}

class HidapiConnection final : public HidConnection {
 public:
  HidapiConnection(hid_device* device, std::string path, HidReportLengths lengths)
      : device_(device), path_(std::move(path)), lengths_(lengths) {}
  ~HidapiConnection() override { close(); }

  std::string path() const override { return path_; }
  bool isOpen() const override { return device_ != nullptr; }
  // The kernel bounds hidraw transfers; there is nothing to set.
  void setTimeouts(int, int) override {}
  int inputReportLength() const override { return lengths_.input; }
  int outputReportLength() const override { return lengths_.output; }

  bool getInputReport(uint8_t* buffer, size_t length) override {
    // hid_get_input_report returns -1 on failure; fail() runs only then, keeps the reason and
    // returns false.
    return device_ != nullptr && (hid_get_input_report(device_, buffer, length) >= 0 || fail());
  }

  bool setOutputReport(const uint8_t* buffer, size_t length) override {
    // A short write also counts as a failure.
    return device_ != nullptr &&
           (hid_write(device_, buffer, length) == static_cast<int>(length) || fail());
  }

  std::string failureReason() const override { return failure_; }

  void close() override {
    // device_ is nulled, so a second close or the destructor's close does nothing.
    if (device_ != nullptr) hid_close(device_);
    device_ = nullptr;
  }

 private:
  // Keeps hidapi's reason for the failed transfer; false.
  bool fail() {
    // This runs while device_ is still open, since hid_error reads that handle's last error; a
    // null message leaves the reason empty.
    const wchar_t* error = hid_error(device_);
    failure_ = error != nullptr ? path_ + ": " + ToUtf8(error) : "";
    return false;
  }

  hid_device* device_;
  std::string path_;
  HidReportLengths lengths_;
  std::string failure_;  // why the last transfer failed
};

}  // namespace

std::string HidrawOpenFailure(const std::string& path, int error) {
  // The message is the path and strerror's text; EACCES or EPERM add a translated line on
  // installing the udev rules.
  std::string reason = path + ": " + std::strerror(error);
  if (error == EACCES || error == EPERM) {
    reason += "\n";
    reason += Tr("HidapiBackend",
                 "没有打开记录仪的权限: 安装 packaging/70-quor-loggers.rules 中的 udev 规则"
                 "(复制到 /etc/udev/rules.d/,再执行 udevadm control --reload && udevadm trigger)"
                 "即可让登录的用户访问记录仪.");
  }
  return reason;
}

// A failed hid_init gives zero devices, and hid_exit runs only when init succeeded.
HidapiBackend::HidapiBackend() : initialised_(hid_init() == 0) {}

HidapiBackend::~HidapiBackend() {
  if (initialised_) hid_exit();
}

int HidapiBackend::deviceCount() {
  // The list is cleared first, so after a failed init or an empty enumeration every index is out
  // of range.
  devices_.clear();
  if (!initialised_) return 0;
  hid_device_info* list = hid_enumerate(kLoggerVendorId, kLoggerProductId);
  for (hid_device_info* info = list; info != nullptr; info = info->next) {
    Device device;
    device.path = info->path != nullptr ? info->path : "";
    // A missing product string is kept apart from an empty one, so productString returns false for
    // it.
    device.hasProduct = info->product_string != nullptr;
    if (device.hasProduct) device.product = ToUtf8(info->product_string);
    devices_.push_back(std::move(device));
  }
  hid_free_enumeration(list);
  return static_cast<int>(devices_.size());
}

bool HidapiBackend::productString(int index, std::string& out) {
  if (index < 0 || static_cast<size_t>(index) >= devices_.size()) return false;
  const Device& device = devices_[static_cast<size_t>(index)];
  if (!device.hasProduct) return false;
  out = device.product;
  return true;
}

std::unique_ptr<HidConnection> HidapiBackend::open(int index) {
  // Clearing the failure first keeps an earlier open's reason out of this call.
  failure_ = {};
  if (index < 0 || static_cast<size_t>(index) >= devices_.size()) return nullptr;
  const std::string& path = devices_[static_cast<size_t>(index)].path;
  // errno is zeroed first, so a failure that sets no errno adds no reason.
  errno = 0;
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) {
    // hidapi fails the open of the node with the errno of open(2).
    if (errno != 0) failure_.reason = HidrawOpenFailure(path, errno);
    return nullptr;
  }
  // Report lengths are read once here and kept by the connection for its lifetime.
  return std::make_unique<HidapiConnection>(device, path, ReadReportLengths(path));
}

}  // namespace quor
