#pragma once
#include <stdexcept>
#include <string>

// A stored record that cannot be read or written. The document turns it into the standard
// message for an unreadable file; nothing of the open document is changed by a failed load.
class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        generic = 0,
        endOfFile,    // the data ends inside a record
        badClass,     // a class tag names a class the program does not know, or the wrong kind
        badIndex,     // an object tag refers to an index that is not what the record expects
        badCount,     // a count or length larger than the bytes that remain
        badSchema,    // malformed class tag
        tooDeep,      // objects nested deeper than any real file holds
        writeFault    // a value that the encoding cannot hold
    };

    CArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), m_cause(cause) {}

    Cause m_cause;
};
