#pragma once

#include <cups/cups.h>

namespace morvela {

// The libcups functions a print run calls.
#define MORVELA_CUPS_FUNCTIONS(X)                                                                          \
  X(cupsAddOption) X(cupsCancelDestJob) X(cupsCopyDestInfo) X(cupsDoRequest)           \
  X(cupsEncryption) X(cupsFindDestDefault) X(cupsFreeDestInfo) X(cupsFreeDests)   \
  X(cupsFreeJobs) X(cupsFreeOptions) X(cupsGetDestMediaByName) X(cupsGetDestMediaBySize)                    \
  X(cupsGetDestMediaDefault) X(cupsGetJobs2) X(cupsGetNamedDest) X(cupsGetOption) X(cupsLastError)          \
  X(cupsLastErrorString) X(cupsServer) X(cupsWriteRequestData) X(httpClose)        \
  X(httpConnect2) X(httpError) X(httpGetActivity) X(httpSetTimeout) X(ippAddString) X(ippAddStrings)                     \
  X(ippAttributeString) X(ippDelete) X(ippFindAttribute) X(ippFindNextAttribute) X(ippGetInteger)           \
  X(ippGetStatusCode) X(ippGetString) X(ippNewRequest) X(ippPort) X(cupsEncodeOptions2) X(cupsSendRequest)      \
  X(cupsGetResponse) X(cupsUser) X(httpSeparateURI) X(ippLength)

// libcups, opened by the first run that prints to a queue. Linked in, it
// would be loaded at every start, with the TLS, Kerberos and zero-conf
// libraries it needs: about 4 ms before the window can be shown, on a
// program that mostly never prints in that second.
struct CupsLibrary {
#define MORVELA_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  MORVELA_CUPS_FUNCTIONS(MORVELA_CUPS_POINTER)
#undef MORVELA_CUPS_POINTER
};

// The library, opened on the first call and kept for the rest of the
// program. Throws PrintFailure, saying why, when it cannot be opened.
const CupsLibrary& Cups();

} // namespace morvela
