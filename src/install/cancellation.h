#pragma once
// A request, from another thread, to give up a piece of work. The work
// registers what wakes it; Cancel() runs that at once, so nothing polls.
#include <functional>
#include <map>
#include <mutex>

namespace plumade {

class Cancellation {
public:
    // While it lives, its callback runs on the cancelling thread when
    // Cancel() is called; destroying it waits for a running callback.
    class Subscription {
    public:
        Subscription(Cancellation& cancellation, int id) : cancellation_(cancellation), id_(id) {}
        ~Subscription() {
            const std::lock_guard<std::mutex> lock(cancellation_.mutex_);
            cancellation_.callbacks_.erase(id_);
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        Cancellation& cancellation_;
        int id_;
    };

    void Cancel() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_) return;
        cancelled_ = true;
        for (const auto& entry : callbacks_) entry.second();
    }

    // The callback runs here and now when the work is cancelled already.
    [[nodiscard]] Subscription OnCancel(std::function<void()> callback) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (cancelled_) callback();
        callbacks_.emplace(nextId_, std::move(callback));
        return Subscription(*this, nextId_++);
    }

private:
    std::mutex mutex_;
    bool cancelled_ = false;
    std::map<int, std::function<void()>> callbacks_;
    int nextId_ = 0;
};

}  // namespace plumade
