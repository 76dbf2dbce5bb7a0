// The SHA-256 by which the import knows a punch file: of its first line, to find the files that
// began alike, and of the bytes stored so far, to tell which of them it is (punch_runs.h). Kept
// as it is fed, so that the fingerprint of each batch's end costs only the batch's own bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace attendance {

class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(const ContentHash& other);
  ContentHash& operator=(const ContentHash& other);

  void add(std::string_view bytes);
  // Lower-case hexadecimal, 64 digits, of the bytes added so far; more may be added afterwards.
  std::string hex() const;

 private:
  struct Free {
    void operator()(evp_md_ctx_st* context) const;
  };
  std::unique_ptr<evp_md_ctx_st, Free> context_;
};

std::string content_hash(std::string_view bytes);

}  // namespace attendance
