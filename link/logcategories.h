#pragma once
// One diagnostic category per part of the program; messages carry it in
// place of a typed prefix ("norq.link: no answer, ...").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLink)     // norq.link: device link, parameter model, settings files
Q_DECLARE_LOGGING_CATEGORY(lcKit)      // norq.kit: page base and shared setting widgets
Q_DECLARE_LOGGING_CATEGORY(lcMeters)   // norq.meters: counter and meter pages
Q_DECLARE_LOGGING_CATEGORY(lcSensors)  // norq.sensors: sensor, tracker and hub pages
Q_DECLARE_LOGGING_CATEGORY(lcFirmware) // norq.firmware: firmware catalogue and file server
Q_DECLARE_LOGGING_CATEGORY(lcLabels)   // norq.labels: label printing
Q_DECLARE_LOGGING_CATEGORY(lcShell)    // norq.shell: main window and its dialogs
