#pragma once

#include <string>

namespace testsupport {

/// A plain TCP connection to 127.0.0.1:`port`, for clients that misbehave on purpose: idle,
/// slow, or sending half a request. Closed on destruction.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    RawConnection& operator=(RawConnection&&) = delete;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Whether the connection was made (and is still open as far as we know).
    bool IsOpen() const { return fd_ >= 0; }
    /// Sends `bytes` without blocking for long; false when the connection has gone.
    bool Send(const std::string& bytes);
    /// Reads what has arrived within `timeoutMs` (at most 64 KiB); empty when nothing did.
    std::string Receive(int timeoutMs);

  private:
    int fd_ = -1;
};

}  // namespace testsupport
