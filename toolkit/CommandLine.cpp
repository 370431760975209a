/*
 * Recognises a lone help or version argument and prints the answer; the caller classifies the
 * arguments first, then passes the result on and ends the program unless it gets -1.
 */
#include "toolkit/CommandLine.h"

#include <cstdio>
#include <cstring>

namespace dorvela {

CommandLineRequest commandLineRequestOf(int argc, const char* const* argv)
{
    // The count includes argv[0], so 2 means exactly one argument.
    if (argc != 2 || !argv[1])
        return CommandLineRequest::None;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return CommandLineRequest::Help;
    if (std::strcmp(argv[1], "--version") == 0)
        return CommandLineRequest::Version;
    return CommandLineRequest::None;
}

const char* programName(const char* argv0)
{
    if (!argv0)
        return "";
    // "/opt/bin/tool" gives "tool"; the result points into argv0 and lives as long as it does.
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

const char* dorvelaVersion()
{
    return DORVELA_VERSION;
}

int answerCommandLineRequest(CommandLineRequest request, const char* program, const char* help)
{
    switch (request) {
    case CommandLineRequest::Help:
        std::fputs(help, stdout);
        return 0;
    case CommandLineRequest::Version:
        std::printf("%s %s\n", program, dorvelaVersion());
        return 0;
    case CommandLineRequest::None:
        break;
    }
    return -1;
}

} // namespace dorvela
