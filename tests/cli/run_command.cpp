/*
 * Runs a program as a forked child with standard input from /dev/null, standard output to a pipe
 * or a raw pseudo-terminal and standard error to a pipe. The child's environment is this process's
 * with the requested variables replaced. The parent reads both streams until the child closes
 * them, and only then reaps it. Reading first keeps a child that fills a pipe from blocking
 * forever. RunQuorctl adds the language and record-library defaults before calling RunCommand.
 */
#include "run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace quor::test {

namespace {

// Copies each environ entry whose name is not among the changes, then appends the changes in
// order. With PATH=/bin in the environment and PATH→/x among the changes, only PATH=/x remains,
// placed at the end. An entry without '=' is taken whole as its name.
std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    const std::string entry = *var;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& change : changes) replaced = replaced || change.first == name;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
  return env;
}

// The pointers point into the strings' own buffers. The strings must outlive the pointers and must
// not be modified before execve. The final nullptr ends the list, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes until the child closes them.
void Drain(int outFd, int errFd, CommandResult& result) {
  // A stream that has been closed gets fd -1, which poll skips. Once both are closed, the loop
  // ends.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    // With a timeout of -1, poll blocks until a stream is ready. An interrupted call is retried,
    // and any other error stops draining with what has been read so far.
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// A pseudo-terminal in raw mode: its master in fds[0], its terminal in fds[1], as pipe2
// gives the ends of a pipe.
bool OpenTerminal(int fds[2]) {
  // O_NOCTTY keeps the new terminal from becoming this process's controlling terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  char name[64];
  int terminal = -1;
  if (grantpt(master) == 0 && unlockpt(master) == 0 && ptsname_r(master, name, sizeof name) == 0) {
    terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  termios mode{};
  // Any failed step closes whatever was opened, so a false return leaves no descriptors open.
  if (terminal < 0 || tcgetattr(terminal, &mode) != 0) {
    if (terminal >= 0) close(terminal);
    close(master);
    return false;
  }
  // Raw mode turns off echo and the '\n' to "\r\n" translation, so the captured bytes are exactly
  // what the program wrote.
  cfmakeraw(&mode);
  tcsetattr(terminal, TCSANOW, &mode);
  fds[0] = master;
  fds[1] = terminal;
  return true;
}

}  // namespace

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const EnvChanges& env, Output output) {
  CommandResult result;
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = ChildEnvironment(env);
  std::vector<char*> argPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(envp);

  int outPipe[2], errPipe[2];
  // Either way, outPipe[0] is the end the parent reads and outPipe[1] is the end the child writes.
  if (output == Output::Terminal ? !OpenTerminal(outPipe) : pipe2(outPipe, O_CLOEXEC) != 0)
    return result;
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // The descriptors made by dup2 do not carry O_CLOEXEC, so only the copies at 0, 1 and 2
    // survive execve. The originals close on exec.
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    execve(program.c_str(), argPointers.data(), envPointers.data());
    // Reached only if execve fails. _exit skips this process's exit handlers and stdio buffers,
    // which the child shares with the parent.
    _exit(127);
  }
  // The parent must drop its copies of the write ends. Otherwise Drain would never see end of file
  // and would block after the child exits.
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid < 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
  }
  Drain(outPipe[0], errPipe[0], result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The shell's convention: a child ended by signal 9 reports 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

CommandResult RunQuorctl(const std::vector<std::string>& args, const EnvChanges& env,
                         Output output) {
  // Chinese, whatever the locale of the machine running the tests, unless the test
  // chooses the language; the record library that downloads go to is the tests' own,
  // unless a test names one.
  EnvChanges changes = env;
  const auto sets = [&env](const char* name) {
    return std::any_of(env.begin(), env.end(),
                       [name](const auto& change) { return change.first == name; });
  };
  if (!sets("QUOR_LANG")) changes.emplace_back("QUOR_LANG", "zh");
  // QUOR_LIBRARY is left alone when this process's environment already sets it. QUOR_LANG only
  // looks at env, so an inherited QUOR_LANG is replaced by zh.
  if (std::getenv("QUOR_LIBRARY") == nullptr && !sets("QUOR_LIBRARY"))
    changes.emplace_back("QUOR_LIBRARY", QUOR_TEST_LIBRARY);
  return RunCommand(QUORCTL_PATH, args, changes, output);
}

}  // namespace quor::test
