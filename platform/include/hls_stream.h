// hls::stream: the first-in first-out channel between the stages of a
// hardware function. In software form it is an unbounded queue; reading an
// empty stream is a fault of the caller and stops the program rather than
// returning made-up data.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace hls {

template <typename T>
class stream {
public:
    stream() = default;
    explicit stream(const char *name) : name_(name) {}
    stream(const stream &) = delete;
    stream &operator=(const stream &) = delete;

    void write(const T &value) { queue_.push_back(value); }
    void operator<<(const T &value) { write(value); }

    T read() {
        if (queue_.empty()) {
            std::fprintf(stderr, "hls::stream %s: read from an empty stream\n", name_.c_str());
            std::abort();
        }
        T value = queue_.front();
        queue_.pop_front();
        return value;
    }
    void read(T &value) { value = read(); }
    void operator>>(T &value) { value = read(); }

    bool empty() const { return queue_.empty(); }
    bool full() const { return false; }
    std::size_t size() const { return queue_.size(); }

private:
    std::string name_;
    std::deque<T> queue_;
};

}  // namespace hls
