// GoogleTest port settings for the Windows build. The toolchain's default thread model has
// no std::mutex or std::condition_variable, which GoogleTest's Notification uses; only
// GoogleTest's own thread tests need it, and our tests run on one thread.
#pragma once

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
   public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_ = true; }
    // Threads that wait for a notification are never started by our tests.
    void WaitForNotification() {}

   private:
    bool notified_ = false;
};

}  // namespace internal
}  // namespace testing
