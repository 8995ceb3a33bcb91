// What the video library's tests share: captured standard output, owned
// buffers, sample access, temporary files and the calloc watch.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "rgb_utils.h"
#include "video_utils.h"
#include "yuv_utils.h"

// While one exists, every calloc of the program is counted (its element
// count recorded), and call number fail_at (1-based; 0 for none) gives null.
class CallocWatch {
public:
    explicit CallocWatch(int fail_at = 0);
    ~CallocWatch();
    CallocWatch(const CallocWatch &) = delete;
    CallocWatch &operator=(const CallocWatch &) = delete;
    const std::vector<size_t> &counts() const { return counts_; }
    int calls() const { return (int)counts_.size(); }
    // Records one call; true when that call is to fail.
    bool observe(size_t count)
    {
        counts_.push_back(count);
        return calls() == fail_at_;
    }

private:
    std::vector<size_t> counts_;
    int fail_at_;
};

inline constexpr char NO_MEMORY[] = "Not enough memory to allocate image buffer!\n";

// A routine's result code with what it wrote to standard output.
struct Outcome {
    int code;
    std::string out;
    bool operator==(const Outcome &o) const { return code == o.code && out == o.out; }
};
inline std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    return os << "{" << o.code << ", \"" << o.out << "\"}";
}

template <class F>
Outcome outcome_of(F &&f)
{
    testing::internal::CaptureStdout();
    int code = f();
    return {code, testing::internal::GetCapturedStdout()};
}

template <class F>
std::string stdout_of(F &&f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Buffers owned by a test: the records start empty and are freed at the end.
struct Yuv {
    yuv_frame_buff b{};
    Yuv() = default;
    Yuv(int frames, int rows, int cols, int bits, int format)
    {
        b.frames = frames;
        b.rows = rows;
        b.cols = cols;
        b.bits = bits;
        b.format = format;
        EXPECT_EQ(bits > 8 ? alloc_yuv_frame_buff(&b) : alloc_yuv8_frame_buff(&b), 0);
    }
    ~Yuv() { free_yuv_frame_buff(&b); }
    Yuv(const Yuv &) = delete;
    Yuv &operator=(const Yuv &) = delete;
};

struct Video {
    video_buff b{};
    Video() = default;
    Video(int frames, int rows, int cols, int bits, int mode)
    {
        b.frames = frames;
        b.rows = rows;
        b.cols = cols;
        b.bits = bits;
        b.mode = mode;
        EXPECT_EQ(alloc_video_buff(&b), 0);
    }
    ~Video() { free_video_buff(&b); }
    Video(const Video &) = delete;
    Video &operator=(const Video &) = delete;
};

struct Rgb {
    rgb_frame_buff b{};
    Rgb() = default;
    Rgb(int frames, int rows, int cols, int bits)
    {
        b.frames = frames;
        b.rows = rows;
        b.cols = cols;
        b.bits = bits;
        EXPECT_EQ(bits > 8 ? alloc_rgb_frame_buff(&b) : alloc_rgb8_frame_buff(&b), 0);
    }
    ~Rgb() { free_rgb_frame_buff(&b); }
    Rgb(const Rgb &) = delete;
    Rgb &operator=(const Rgb &) = delete;
};

inline uint8_t &s8(void ***plane, int f, int r, int c)
{
    return static_cast<uint8_t *>(plane[f][r])[c];
}
inline uint16_t &s16(void ***plane, int f, int r, int c)
{
    return static_cast<uint16_t *>(plane[f][r])[c];
}

// An anonymous file holding bytes, positioned at its start.
class TempFile {
public:
    explicit TempFile(const std::string &bytes = "") : fp_(tmpfile())
    {
        EXPECT_NE(fp_, nullptr);
        EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), fp_), bytes.size());
        rewind(fp_);
    }
    ~TempFile() { fclose(fp_); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    FILE *fp() const { return fp_; }
    std::string contents() const
    {
        EXPECT_EQ(fflush(fp_), 0);
        long here = ftell(fp_);
        rewind(fp_);
        std::string bytes;
        for (int ch; (ch = getc(fp_)) != EOF;)
            bytes += (char)ch;
        fseek(fp_, here, SEEK_SET);
        return bytes;
    }

private:
    FILE *fp_;
};

// A stream on which every write fails: a file opened for reading only.
class ReadOnlyStream {
public:
    ReadOnlyStream()
    {
        char name[] = "/tmp/video_test_XXXXXX";
        int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        close(fd);
        fp_ = fopen(name, "r");
        EXPECT_NE(fp_, nullptr);
        unlink(name);
    }
    ~ReadOnlyStream() { fclose(fp_); }
    ReadOnlyStream(const ReadOnlyStream &) = delete;
    ReadOnlyStream &operator=(const ReadOnlyStream &) = delete;
    FILE *fp() const { return fp_; }

private:
    FILE *fp_;
};

// The bytes of a list of small values.
inline std::string bytes_of(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += (char)v;
    return s;
}
