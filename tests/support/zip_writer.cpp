/*
 * Builds ZIP archives in memory so that tests can control each member, including a deliberately
 * wrong checksum. Adding a member compresses it if asked and records its checksum and sizes;
 * nothing is laid out until the bytes are requested. That step writes the members in order,
 * gathers the matching directory entries on the side, then appends the directory and its end
 * record.
 */
#include "zip_writer.h"

#include <stdexcept>
#include <zlib.h>

#include "test_support.h"

namespace testsupport {

namespace {

// Low byte first, as ZIP requires whatever the host's byte order.
void put16(std::string& out, unsigned v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}

void put32(std::string& out, unsigned long v) {
  put16(out, unsigned(v & 0xffff));
  put16(out, unsigned((v >> 16) & 0xffff));
}

// Raw deflate, as ZIP members carry it (no zlib header or trailer).
std::string deflateRaw(const std::string& data) {
  z_stream zs{};
  // The negative window size, -15, is what makes zlib leave out its header and trailer.
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // deflateBound gives the worst-case size, so a single Z_FINISH call can complete; the buffer is
  // then cut to the bytes written.
  std::string out(deflateBound(&zs, uLong(data.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

// The fields local and central headers share: version needed, flags, method, DOS time
// and date, CRC, sizes and the name's length.
void putCommon(std::string& out, unsigned method, unsigned long crc, size_t packed, size_t size,
               size_t nameLen) {
  put16(out, 20);
  put16(out, 0);
  put16(out, method);
  put16(out, 0);
  // DOS dates pack years since 1980, month and day: 40 << 9 | 1 << 5 | 1 is 0x5021, 1 January
  // 2020. A fixed date keeps the output repeatable.
  put16(out, (2020 - 1980) << 9 | 1 << 5 | 1);
  put32(out, crc);
  put32(out, packed);
  put32(out, size);
  put16(out, unsigned(nameLen));
  put16(out, 0);
}

}  // namespace

ZipWriter& ZipWriter::add(const std::string& name, const std::string& data, Method method, bool badCrc) {
  unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
  // Flipping bits with a nonzero mask guarantees a mismatch, while the data stays intact.
  if (badCrc) crc ^= 0x5a5a5a5aul;
  members_.push_back({name, method == Deflated ? deflateRaw(data) : data, crc, data.size(), method});
  return *this;
}

std::string ZipWriter::bytes() const {
  std::string out, central;
  for (const Member& m : members_) {
    // Taken before the local header is written, because the directory entry must point at that
    // header.
    size_t offset = out.size();
    put32(out, 0x04034b50);
    putCommon(out, m.method, m.crc, m.packed.size(), m.size, m.name.size());
    out += m.name;
    out += m.packed;

    put32(central, 0x02014b50);
    put16(central, 20);
    putCommon(central, m.method, m.crc, m.packed.size(), m.size, m.name.size());
    put16(central, 0);  // comment length
    put16(central, 0);  // disk
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central += m.name;
  }
  size_t centralOffset = out.size();
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, unsigned(members_.size()));
  put16(out, unsigned(members_.size()));
  put32(out, central.size());
  put32(out, centralOffset);
  put16(out, 0);
  return out;
}

void ZipWriter::write(const std::string& path) const { writeFile(path, bytes()); }

}  // namespace testsupport
