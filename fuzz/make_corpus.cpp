// Writes the seed corpora of the fuzz targets into DIR/<target>/, from our own
// generators: record files of every device type from the record generator, a few
// records and a logger's whole memory, and for the targets that play, parse or serve
// a logger, the sessions of logger_sessions.h run with the simulated logger of every
// type, recorded in each target's input form. DIR/<target>.flags holds libFuzzer
// flags a target needs, such as the record file target's longest input.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/record_document.h"
#include "link/hid/clock.h"
#include "link/hid/hid_device.h"
#include "link/hid/socket_protocol.h"
#include "link/instrument/instrument_controller.h"
#include "link/protocol/logger_link.h"
#include "link/scripted_ui.h"
#include "logger_sessions.h"
#include "model/record_set.h"
#include "scripted_logger.h"
#include "sim/record_generator.h"
#include "sim/sim_backend.h"
#include "sim_request.h"

namespace {

using namespace quor;
namespace fs = std::filesystem;

constexpr int kRecords = 40;  // stored records of each seed: a few blocks
constexpr int kIntervalSeconds = 60;

// The transfers of one session with a logger, as the link made them.
struct Session {
  std::string product;
  int inputLength = 0;
  int outputLength = 0;
  struct Transfer {
    bool output = false;  // output report sent, else input report fetched
    bool ok = false;
    uint8_t requestedId = 0;     // input report asked for
    std::vector<uint8_t> bytes;  // the report sent or received
  };
  std::vector<Transfer> transfers;
};

class RecordingConnection final : public HidConnection {
 public:
  RecordingConnection(std::unique_ptr<HidConnection> inner, Session& session)
      : inner_(std::move(inner)), session_(session) {}
  std::string path() const override { return inner_->path(); }
  bool isOpen() const override { return inner_->isOpen(); }
  void setTimeouts(int getMs, int setMs) override { inner_->setTimeouts(getMs, setMs); }
  int inputReportLength() const override { return inner_->inputReportLength(); }
  int outputReportLength() const override { return inner_->outputReportLength(); }
  bool getInputReport(uint8_t* buffer, size_t length) override {
    const uint8_t id = buffer[0];
    const bool ok = inner_->getInputReport(buffer, length);
    session_.transfers.push_back({false, ok, id, std::vector<uint8_t>(buffer, buffer + length)});
    return ok;
  }
  bool setOutputReport(const uint8_t* buffer, size_t length) override {
    const bool ok = inner_->setOutputReport(buffer, length);
    session_.transfers.push_back({true, ok, 0, std::vector<uint8_t>(buffer, buffer + length)});
    return ok;
  }
  void close() override { inner_->close(); }

 private:
  std::unique_ptr<HidConnection> inner_;
  Session& session_;
};

// Passes everything to the simulated loggers and records it.
class RecordingBackend final : public HidBackend {
 public:
  RecordingBackend(HidBackend& inner, Session& session) : inner_(inner), session_(session) {}
  int deviceCount() override { return inner_.deviceCount(); }
  bool productString(int index, std::string& out) override {
    const bool ok = inner_.productString(index, out);
    if (ok) session_.product = out;
    return ok;
  }
  std::unique_ptr<HidConnection> open(int index) override {
    std::unique_ptr<HidConnection> connection = inner_.open(index);
    if (!connection) return nullptr;
    session_.inputLength = connection->inputReportLength();
    session_.outputLength = connection->outputReportLength();
    return std::make_unique<RecordingConnection>(std::move(connection), session_);
  }

 private:
  HidBackend& inner_;
  Session& session_;
};

SimLoggerOptions LoggerOptions(DeviceType type) {
  SimLoggerOptions options;
  options.type = type;
  options.records = kRecords;
  options.intervalSeconds = kIntervalSeconds;
  return options;
}

Session RecordTransactions(DeviceType type) {
  Session session;
  ManualClock clock;
  SimBackend sim(clock);
  sim.add(LoggerOptions(type));
  RecordingBackend backend(sim, session);
  LoggerLink link(backend, clock, -480);
  fuzz::RunTransactions(link);
  return session;
}

Session RecordDownload(DeviceType type, const std::string& savePath) {
  Session session;
  ManualClock clock;
  SimBackend sim(clock);
  sim.add(LoggerOptions(type));
  RecordingBackend backend(sim, session);
  LoggerLink link(backend, clock, -480);
  test::ScriptedUi ui;
  ui.savePath = savePath;
  RecordDocument document;
  InstrumentController controller(link, clock, ui, document, InstrumentSettings{});
  if (fuzz::RunDownload(controller) != DownloadResult::Saved) {
    std::fprintf(stderr, "make_corpus: the download of type %d failed\n", type);
    std::exit(1);
  }
  return session;
}

void Put16(int value, std::string& out) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// scripted_logger.h's form.
std::string ScriptedLoggerInput(const Session& session) {
  std::string out = session.product + "\n";
  Put16(session.inputLength, out);
  Put16(session.outputLength, out);
  for (const Session::Transfer& t : session.transfers) {
    out.push_back(static_cast<char>((t.output ? fuzz::kOutputReport : 0) |
                                    (t.ok ? 0 : fuzz::kTransferFails)));
    if (!t.output && t.ok) out.append(t.bytes.begin(), t.bytes.end());
  }
  return out;
}

// The reply lines a socket server sends for the session.
std::string SocketReplies(const Session& session) {
  std::string out = FormatHelloReply({kLoggerVendorId, kLoggerProductId, session.inputLength,
                                      session.outputLength, session.product}) +
                    "\n";
  for (const Session::Transfer& t : session.transfers) {
    if (!t.ok) {
      out += FormatErrorReply("transfer failed") + "\n";
    } else {
      out += (t.output ? FormatOkReply() : FormatDataReply(t.bytes.data(), t.bytes.size())) + "\n";
    }
  }
  return out;
}

// sim_request.h's form: the request lines a socket client sends for the session.
std::string SimRequests(DeviceType type, const Session& session) {
  std::string out(1, static_cast<char>(type));
  Put16(kRecords, out);
  Put16(kIntervalSeconds, out);
  out.push_back(static_cast<char>(fuzz::kSimRecording));
  Put16(session.inputLength, out);
  Put16(session.outputLength, out);
  const char kOneSecond = 1 << fuzz::kSimClockShift;
  out += kOneSecond + FormatHelloRequest() + "\n";
  for (const Session::Transfer& t : session.transfers) {
    out += kOneSecond;
    out += t.output ? FormatSetRequest(t.bytes.data(), t.bytes.size())
                    : FormatGetRequest(t.requestedId, static_cast<int>(t.bytes.size()));
    out += "\n";
  }
  return out;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "make_corpus: cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

void WriteSeed(const fs::path& dir, const std::string& target, const std::string& name,
               const std::string& bytes) {
  WriteBytes(dir / target / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_corpus DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir / "record_file_fuzz");
  // Inputs up to a header longer than the load's buffer, so that the fuzzer also
  // tries files a load has to cut.
  WriteBytes(dir / "record_file_fuzz.flags",
             "-max_len=" + std::to_string(RecordSet::kBufferSize + RecordSet::kHeaderSize) + "\n");
  for (DeviceType type = kFirstDeviceType; type <= kLastDeviceType; ++type) {
    const std::string name = "type" + std::to_string(type);
    // A few blocks, and a logger's whole memory.
    for (const int records : {kRecords, GetRecordCapacity(type)}) {
      GeneratorOptions options;
      options.type = type;
      options.records = records;
      options.seed = static_cast<uint32_t>(type);
      RecordSet set = GenerateRecordSet(options);
      const std::string file =
          (dir / "record_file_fuzz" / (name + (records == kRecords ? "" : "-full") + ".QuorRec"))
              .string();
      if (!SaveRecordFile(file, set, type)) {
        std::fprintf(stderr, "make_corpus: cannot write %s\n", file.c_str());
        return 1;
      }
    }

    const Session transactions = RecordTransactions(type);
    WriteSeed(dir, "device_fuzz", name, ScriptedLoggerInput(transactions));
    const std::string download = (dir / "download.QuorRec").string();
    const Session session = RecordDownload(type, download);
    fs::remove(download);
    WriteSeed(dir, "download_fuzz", name, ScriptedLoggerInput(session));
    WriteSeed(dir, "socket_reply_fuzz", name, SocketReplies(session));
    WriteSeed(dir, "sim_request_fuzz", name, SimRequests(type, session));
  }
  return 0;
}
