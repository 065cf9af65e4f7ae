/*
 * Runs a throwaway PostgreSQL cluster for tests. The constructor makes a temporary folder, gives
 * it to the user postgres when the process runs as root, then runs initdb and pg_ctl start through
 * runTool. Under root, runTool goes through runuser, and it stores a failing tool's exit code and
 * output in error_. The server listens only on a socket in that folder, which uri() uses to create
 * databases. The destructor stops the server before deleting the folder, and SharedPgServer keeps
 * one instance for the whole program.
 */
#include "library/pg_server.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "run_command.h"

namespace quor::test {
namespace {

constexpr char kBinaries[] = "/usr/lib/postgresql/15/bin/";

}  // namespace

PgServer::PgServer() {
  // mkdtemp rewrites the XXXXXX in place, so pattern then holds the new folder's path.
  char pattern[] = "/tmp/quor_pg_XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    error_ = "cannot make a temporary folder";
    return;
  }
  folder_ = pattern;
  // This is set before any runTool call, because runTool reads it to choose runuser.
  asPostgres_ = geteuid() == 0;
  if (asPostgres_) {
    const passwd* postgres = getpwnam("postgres");
    if (postgres == nullptr || chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
      error_ = "running as root, and the user postgres is missing or cannot own " + folder_;
      return;
    }
  }
  if (!runTool("initdb", {"-D", folder_ + "/data", "--auth=trust", "-U", "postgres", "-E", "UTF8",
                          "--locale=C.UTF-8", "-N"})) {
    return;
  }
  // No TCP port: only the socket in the folder.
  running_ = runTool("pg_ctl", {"-D", folder_ + "/data", "-l", folder_ + "/server.log", "-w", "-o",
                                "-k " + folder_ + " -c listen_addresses=''", "start"});
}

PgServer::~PgServer() {
  stop();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void PgServer::stop() {
  // running_ is cleared either way, so the destructor's stop after an explicit stop runs pg_ctl
  // only once.
  if (running_) runTool("pg_ctl", {"-D", folder_ + "/data", "-m", "immediate", "-w", "stop"});
  running_ = false;
}

bool PgServer::runTool(const std::string& tool, const std::vector<std::string>& args) {
  std::vector<std::string> words = {std::string(kBinaries) + tool};
  words.insert(words.end(), args.begin(), args.end());
  std::string program = words[0];
  if (asPostgres_) {
    words.insert(words.begin(), {"-u", "postgres", "--"});
    program = "/usr/sbin/runuser";
  } else {
    words.erase(words.begin());
  }
  const CommandResult result = RunCommand(program, words);
  if (result.exitCode == 0) return true;
  error_ =
      tool + " failed (exit " + std::to_string(result.exitCode) + "): " + result.err + result.out;
  return false;
}

std::string PgServer::uri(const std::string& name) {
  const std::string base = "postgresql://postgres@/";
  const std::string host = "?host=" + folder_;
  const std::unique_ptr<PGconn, decltype(&PQfinish)> admin(
      PQconnectdb((base + "postgres" + host).c_str()), &PQfinish);
  // The name is the test's own, made of letters, digits and '_'.
  PGresult* created = PQexec(admin.get(), ("CREATE DATABASE " + name).c_str());
  // The result goes unchecked, so a CREATE for an existing name on a later call does not stop uri
  // from returning the same URI.
  PQclear(created);
  return base + name + host;
}

PgServer& SharedPgServer() {
  static PgServer server;
  return server;
}

}  // namespace quor::test
