/*
 * Ends the process when an empty or dead Ref is dereferenced, after reporting the target's type.
 */
#include "platform/core/Ref.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace jam {

void FailGoneRef(const char* typeName) {
    int status = 0;
    // The demangler allocates with malloc, hence free; if it fails, the raw type name is printed.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    const std::string line = std::string("Ref<") + (status == 0 ? readable.get() : typeName) +
                             ">: dereferenced a destroyed or empty target";
    Log::Error(line);
    std::fprintf(stderr, "%s\n", line.c_str());  // also when the log goes to a capture
    std::fflush(stderr);
    std::abort();
}

}  // namespace jam
