#pragma once
// Base of the sensor pages whose older firmware (level 0) lacks some
// settings. The page declares its fields twice: all of them in `bindings`,
// those every firmware has in `everyFirmware`; collect writes the set the
// current level has. Level 0 withholds the lists it lacks; when the level
// leaves 0 they come back selected from the images.

#include <QComboBox>
#include <QList>

#include "formpage.h"
#include "parameterids.h"
#include "withheldlists.h"

template <class Form>
class LevelZeroPage : public FormPage<Form>
{
public:
    void collectNewDevSettings() override { settingBindings().collect(); }
    const SettingBindings &settingBindings() const override
    {
        return newerFirmware() ? this->bindings : everyFirmware;
    }

protected:
    // Whether the current level has every setting.
    virtual bool newerFirmware() const = 0;

    // Fills every binding but those of `skipped` and of the withheld lists,
    // which keep showing the note.
    void fillAllBut(const QList<QWidget *> &skipped, const QString &note)
    {
        for (const SettingBindings::Binding &b : this->bindings.bindings()) {
            if (!skipped.contains(b.widget) && !withheld.contains(b.widget))
                SettingBindings::fillOne(b);
        }
        if (withheld.active())
            withheld.showNote(note);
    }

    // Puts the withheld lists back, then fills `refill` from the images.
    void giveBack(const QList<QWidget *> &refill)
    {
        if (withheld.active()) {
            withheld.restore();
            DevicesInterface::retranslateComboBoxes(this);
        }
        for (const SettingBindings::Binding &b : this->bindings.bindings()) {
            if (refill.contains(b.widget))
                SettingBindings::fillOne(b);
        }
    }

    // A list the page does not fill shows the collection period when it has
    // that item, as the shared selection does for every "collection" list.
    static void showCollectionPeriod(QComboBox *box)
    {
        const int index = box->findData(int(readField(field(Param::COLLECTION_PERIOD)).value_or(-1)));
        if (index >= 0)
            box->setCurrentIndex(index);
    }

    // -1 until a level is given.
    int firmwareLevel = -1;
    SettingBindings everyFirmware;
    WithheldLists withheld;
};
