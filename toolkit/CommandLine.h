#pragma once

namespace dorvela {

// The command-line conventions of every program of the package: "--help"
// (or "-h") and "--version" as the only argument print to standard output
// and end the program before anything else happens, so they work where
// there is no display. Any other command line is left to the program.

enum class CommandLineRequest { None, Help, Version };

CommandLineRequest commandLineRequestOf(int argc, const char* const* argv);

// The file name of the program as it was started (argv[0] without its folder).
const char* programName(const char* argv0);

// The package's version, as the build gives it.
const char* dorvelaVersion();

// Prints the help text or "<program> <version>" for the request and
// returns the exit code 0; for None prints nothing and returns -1.
int answerCommandLineRequest(CommandLineRequest request, const char* program, const char* help);

} // namespace dorvela
