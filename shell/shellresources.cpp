/*
 * Registers the embedded resource bundle once, however often it is called.
 */
#include "shellresources.h"

#include <QtGlobal>

static void initResourcesOnce()
{
    Q_INIT_RESOURCE(resources);
}

void initShellResources()
{
    // A function-local static's initializer runs only on the first call.
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}
