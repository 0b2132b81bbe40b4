#pragma once
// Little-endian fields of the history's records and frames: a writer that
// appends to a byte vector and a reader that walks a span and remembers
// whether it ever ran past the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace history {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void u8(uint64_t value) { out_.push_back(static_cast<uint8_t>(value)); }
  void u16(uint64_t value) { put(value, 2); }
  void u32(uint64_t value) { put(value, 4); }
  void u64(uint64_t value) { put(value, 8); }
  void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }

 private:
  void put(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t>& out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
  uint8_t u8() { return static_cast<uint8_t>(get(1)); }
  uint16_t u16() { return static_cast<uint16_t>(get(2)); }
  uint32_t u32() { return static_cast<uint32_t>(get(4)); }
  uint64_t u64() { return get(8); }
  // Copies out.size() bytes (zeros past the end).
  void bytes(std::span<uint8_t> out) {
    for (uint8_t& byte : out) byte = u8();
  }
  // True while every read so far lay inside the data.
  bool ok() const { return ok_; }
  size_t remaining() const { return ok_ ? data_.size() - at_ : 0; }

 private:
  uint64_t get(int count) {
    if (!ok_ || data_.size() - at_ < static_cast<size_t>(count)) {
      ok_ = false;
      return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint64_t>(data_[at_ + i]) << (8 * i);
    at_ += count;
    return value;
  }
  std::span<const uint8_t> data_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace history
