/*
 * Holds the installed caption callback in one function-local static; captionOf calls it, or
 * returns an empty string while none is installed.
 */
#include "commandnames.h"

namespace {

CommandNames::Captions &captions()
{
    static CommandNames::Captions installed;
    return installed;
}

} // namespace

void CommandNames::setCaptions(Captions given)
{
    captions() = std::move(given);
}

QString CommandNames::captionOf(int command)
{
    return captions() ? captions()(command) : QString();
}
