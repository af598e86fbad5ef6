#pragma once
// Writing a whole buffer to a descriptor, through short writes and signals.
#include <string_view>

namespace plumade {

// 0 when every byte was written, else the errno value that stopped it.
int WriteAll(int fd, std::string_view bytes);

}  // namespace plumade
