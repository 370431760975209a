#include "toolkit/CommandLine.h"

#include <cstdio>
#include <cstring>

TCommandLineRequest CommandLineRequestOf(int argc, const char* const* argv)
{
    if (argc != 2 || !argv[1])
        return TCommandLineRequest::None;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return TCommandLineRequest::Help;
    if (std::strcmp(argv[1], "--version") == 0)
        return TCommandLineRequest::Version;
    return TCommandLineRequest::None;
}

const char* ProgramName(const char* argv0)
{
    if (!argv0)
        return "";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

const char* DorvelaVersion()
{
    return DORVELA_VERSION;
}

int AnswerCommandLineRequest(TCommandLineRequest request, const char* program, const char* help)
{
    switch (request) {
    case TCommandLineRequest::Help:
        std::fputs(help, stdout);
        return 0;
    case TCommandLineRequest::Version:
        std::printf("%s %s\n", program, DorvelaVersion());
        return 0;
    case TCommandLineRequest::None:
        break;
    }
    return -1;
}
