// What the main frame needs of the record document: open a record file, and which
// record file is loaded.
#pragma once

#include <memory>
#include <string>

namespace quor {

class FrameDocument {
 public:
  virtual ~FrameDocument() = default;
  // Loads and decodes the record file at `path`. A failure changes nothing and leaves the
  // operating system's reason in `reason` when there is one.
  virtual bool open(const std::string& path, std::string& reason) = 0;
  virtual const std::string& path() const = 0;
  virtual bool hasRecordSet() const = 0;
};

// The document over the model's record file and decoding routines.
std::unique_ptr<FrameDocument> MakeRecordFileDocument();

}  // namespace quor
