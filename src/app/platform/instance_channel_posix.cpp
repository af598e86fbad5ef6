#include "app/platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "export/platform/system.h"

namespace plumade {

namespace {

// A later start writes at once; a peer that stalls must not hang the window.
constexpr int kPeerWaitSeconds = 2;
// Far more than any list of paths a desktop hands over.
constexpr size_t kLargestMessage = 1024 * 1024;
constexpr char kTaken = 'y';

// A folder that is the user's alone: no one else can plant a socket in it,
// nor reach one there.
bool IsPrivateFolder(const std::string& folder) {
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & 077) == 0;
}

// In this user's private temporary folder ($XDG_RUNTIME_DIR, else one in the
// system's temporary folder), made when missing; none when that folder is not
// the user's alone.
std::optional<std::string> SocketPath() {
    const std::string folder = PrivateTempFolder();
    mkdir(folder.c_str(), 0700);  // there already is fine, if it is private
    if (!IsPrivateFolder(folder)) return std::nullopt;
    std::string path = folder + "/plumade.socket";
    if (path.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    return path;
}

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool PeerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

void LimitWaits(int socket) {
    const timeval wait{kPeerWaitSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

// A connected socket to the listener at path; -1 when none listens there.
int ConnectTo(const std::string& path) {
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return -1;
    const sockaddr_un address = Address(path);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

bool SendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        sent += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

InstanceListener::InstanceListener() {
    const std::optional<std::string> path = SocketPath();
    if (!path) return;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return;
    const sockaddr_un address = Address(*path);
    const auto bound = [&] { return bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool listening = bound();
    if (!listening && errno == EADDRINUSE) {
        // Left by a program that ended without removing it, unless one listens.
        const int running = ConnectTo(*path);
        if (running >= 0) {
            close(running);
        } else {
            unlink(path->c_str());
            listening = bound();
        }
    }
    if (!listening || listen(listener, 8) != 0) {
        close(listener);
        return;
    }
    socket_ = listener;
    path_ = *path;
}

InstanceListener::~InstanceListener() {
    if (socket_ < 0) return;
    close(socket_);
    unlink(path_.c_str());
}

std::optional<std::vector<std::string>> InstanceListener::Receive() {
    const int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return std::nullopt;
    std::optional<std::vector<std::string>> files;
    if (PeerIsThisUser(connection)) {
        LimitWaits(connection);
        std::string message;
        char buffer[4096];
        ssize_t got;
        while ((got = recv(connection, buffer, sizeof buffer, 0)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0) message.append(buffer, static_cast<size_t>(got));
            if (message.size() > kLargestMessage) break;
        }
        // The sender ends its message by closing its side; anything else broke off.
        if (got == 0) {
            files.emplace();
            // Each path ends in a NUL, the one byte no path holds.
            for (size_t start = 0, end; (end = message.find('\0', start)) != std::string::npos; start = end + 1)
                files->push_back(message.substr(start, end - start));
            SendAll(connection, std::string(1, kTaken));
        }
    }
    close(connection);
    return files;
}

bool HandToRunningProgram(const std::vector<std::string>& files) {
    const std::optional<std::string> path = SocketPath();
    if (!path) return false;
    const int connection = ConnectTo(*path);
    if (connection < 0) return false;
    bool taken = false;
    if (PeerIsThisUser(connection)) {
        LimitWaits(connection);
        std::string message;
        for (const std::string& file : files) message += file + '\0';
        char answer = 0;
        taken = SendAll(connection, message) && shutdown(connection, SHUT_WR) == 0 &&
                recv(connection, &answer, 1, 0) == 1 && answer == kTaken;
    }
    close(connection);
    return taken;
}

}  // namespace plumade
