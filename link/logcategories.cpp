/*
 * Defines the logging categories that the header declares, one for each part of the program.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcLink, "norq.link")
Q_LOGGING_CATEGORY(lcKit, "norq.kit")
Q_LOGGING_CATEGORY(lcMeters, "norq.meters")
Q_LOGGING_CATEGORY(lcSensors, "norq.sensors")
Q_LOGGING_CATEGORY(lcFirmware, "norq.firmware")
Q_LOGGING_CATEGORY(lcLabels, "norq.labels")
Q_LOGGING_CATEGORY(lcShell, "norq.shell")
