// The file of libpq, which the server reads at the first call of one of its functions.
#pragma once

namespace pelvar::server {

inline constexpr char kLibpq[] = "libpq.so.5";

}  // namespace pelvar::server
