#pragma once
// libssh is opened on its first use (lazylibssh.cpp). A machine without it
// still runs the program; only the file server then cannot log in.

#include <QString>

// Opens libssh once; false, with the system's reason in `why`, when it cannot
// be opened or lacks a function the file server calls (the reason names it).
// Nothing of libssh may be called before this said yes.
bool sshLibraryLoaded(QString *why = nullptr);
