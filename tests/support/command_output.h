#pragma once
// Running a shell command line from a test and reading what it printed.
#include <cstdio>
#include <string>

namespace plumade {

// Standard output of a shell command line built from test-controlled paths.
inline std::string CommandOutput(const std::string& commandLine) {
    std::string output;
    FILE* pipe = popen(commandLine.c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// A path in single quotes, for a command line.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace plumade
