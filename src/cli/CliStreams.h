#pragma once

#include "cli/CliCommands.h"

// Standard input, output and error of losar-cli. Whatever a command prints is only as good as its
// writes: a full disk behind "> out.txt", /dev/full or a closed standard output must end in a
// message and exit code 3, never in success with half the text.
namespace Cli {

// The descriptors of the three standard streams.
inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Called first thing in main(). A standard stream the caller closed gets a placeholder that takes no
// bytes and gives none, so that no file this process opens later takes descriptor 0, 1 or 2 and
// receives what was meant for the stream; the stream still counts as closed (standardStreamClosed).
void guardStandardStreams();

// Whether descriptor `fd` (0, 1 or 2) was closed when the program started.
bool standardStreamClosed(int fd);

// Prints what the command left in `streams`: the file meant for standard output, the report (on
// standard error when a file went to standard output) and the messages. Every write to standard
// output is checked, and so is its final close; a failure is reported on standard error and turns
// `code` into FileError. Returns the exit code.
int printStreams(const Streams &streams, int code);

} // namespace Cli
