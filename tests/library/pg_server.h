// A throwaway PostgreSQL server for the tests: a cluster made by initdb in a temporary
// folder, listening only on a Unix socket in that folder, stopped and removed at the end.
// The server refuses to run as root, so under root it runs as the user postgres.
#pragma once

#include <string>
#include <vector>

namespace quor::test {

class PgServer {
 public:
  // Starts the server; ok() tells whether it runs, error() why not.
  PgServer();
  ~PgServer();
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  bool ok() const { return running_; }
  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }
  // The URI of database `name`, which is created on first use.
  std::string uri(const std::string& name);
  // Stops the server (for the tests of a server that is down); the destructor removes it.
  void stop();

 private:
  bool runTool(const std::string& tool, const std::vector<std::string>& args);

  std::string folder_;
  std::string error_;
  bool running_ = false;
  bool asPostgres_ = false;
};

// The one server of the test program, started at the first call.
PgServer& SharedPgServer();

}  // namespace quor::test
