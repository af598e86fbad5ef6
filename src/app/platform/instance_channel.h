#pragma once
// One window per user: the running program listens on a Unix socket that only
// its user can reach, and a later start hands its files there and ends.
#include <optional>
#include <string>
#include <vector>

namespace plumade {

// The listening end, held by the program whose window is open.
class InstanceListener {
public:
    // Listens at the user's socket. Does not listen (Descriptor() is -1) when
    // no folder only the user can reach is found for it, or another start of
    // the program listens there already.
    InstanceListener();
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Readable when a later start connects; -1 when not listening.
    int Descriptor() const { return socket_; }
    // The files (UTF-8 paths) one later start handed over; nothing when the
    // connection came from another user or broke off.
    std::optional<std::vector<std::string>> Receive();

private:
    int socket_ = -1;
    std::string path_;
};

// Hands the files (absolute UTF-8 paths; none just brings the window to the
// front) to the program this user runs already. True when it took them.
bool HandToRunningProgram(const std::vector<std::string>& files);

}  // namespace plumade
