// fork/exec with a pipe for the output; no shell, so paths need no quoting.
#include "tests/desktop/ProgramRunner.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Runs child processes for the tests and picks their output apart. runProgram does a whole run in
// one call: it builds the argument and environment arrays, forks, drains a pipe until it closes,
// then reaps the child. startProgram returns while the child still runs, and its pid must go to
// waitForExit, which reaps it. In both paths a failed exec ends the child with status 127.
extern char** environ;

namespace desktoptest {

pid_t startProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int waitForExit(pid_t pid, double seconds) {
    int status = 0;
    // The limit counts 20 ms sleeps, not clock time: 1 second allows about 50 polls.
    for (double waited = 0; waited < seconds; waited += 0.02) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running. A child ended by signal 9 gives 128 + 9 = 137.
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0)
            return -1;
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::vector<std::string> linesWith(const std::string& output, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find(needle) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

RunResult runProgram(const std::vector<std::string>& args,
                     const std::vector<std::string>& environment,
                     const std::vector<std::string>& wrapper) {
    // The wrapper comes first, so it becomes argv[0]. execve does not search PATH, which is why
    // callers pass a path from findOnPath.
    std::vector<std::string> all = wrapper;
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const auto& extra : environment) {
        // The name keeps its '=', so "A=1" replaces "A=0" but leaves "AB=2" alone. Each entry must
        // contain one.
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(extra);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    RunResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held this write end, the read loop would never see end of file.
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    // Drain before waiting: a child blocked on a full pipe would never exit.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return "";
    std::string p = path;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        // The last entry has no colon after it. For "/a:/b" the start goes 0, 3, 6, and 6 is past
        // the size of 5.
        if (end == std::string::npos)
            end = p.size();
        const std::string candidate = p.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

int countOccurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    // Matches do not overlap: "aa" occurs once in "aaa". The needle must not be empty, or the
    // position would never advance.
    for (std::size_t pos = haystack.find(needle); pos != std::string::npos;
         pos = haystack.find(needle, pos + needle.size()))
        ++n;
    return n;
}

} // namespace desktoptest
