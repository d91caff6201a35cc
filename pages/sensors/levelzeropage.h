#pragma once
// Base of the sensor pages whose older firmware (level 0) lacks some
// settings. The page declares its fields twice: all of them in `bindings`,
// those every firmware has in `everyFirmware`; collect writes the set the
// current level has. Level 0 withholds the lists it lacks and disables some
// widgets; when the level leaves 0 they come back selected from the images.

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>

#include <memory>
#include <vector>

#include "formpage.h"
#include "parameterids.h"
#include "withheldlist.h"

template <class Form>
class LevelZeroPage : public FormPage<Form>
{
public:
    void collectNewDevSettings() override
    {
        if (newerFirmware())
            this->bindings.collect();
        else
            everyFirmware.collect();
    }
    const SettingBindings &settingBindings() const override
    {
        return newerFirmware() ? this->bindings : everyFirmware;
    }

protected:
    // Whether the current level has every setting.
    virtual bool newerFirmware() const = 0;

    // What level 0 lacks; `note` (marked in `context`) stands in the lists.
    void levelZeroLacks(const QList<QComboBox *> &lists, const QList<QWidget *> &others, const char *context,
                        const char *note)
    {
        for (QComboBox *box : lists)
            withheldLists.push_back(std::make_unique<WithheldList>(box));
        disabledAtZero = others;
        noteContext = context;
        noteSource = note;
    }

    // The lists' signals are held while their items change, so rules that
    // watch them (threshold order) never see a list without its items.
    void withhold()
    {
        if (withholding())
            return;
        for (const auto &list : withheldLists) {
            const QSignalBlocker hold(list->list());
            list->withhold(noteContext, noteSource);
        }
        for (QWidget *widget : disabledAtZero)
            widget->setEnabled(false);
    }

    bool withholding() const { return !withheldLists.empty() && withheldLists.front()->isWithheld(); }

    // Puts the withheld lists back, then fills `refill` from the images.
    void giveBack(const QList<QWidget *> &refill)
    {
        if (withholding()) {
            for (const auto &list : withheldLists) {
                const QSignalBlocker hold(list->list());
                list->restore();
            }
            for (QWidget *widget : disabledAtZero)
                widget->setEnabled(true);
        }
        for (QWidget *widget : refill)
            this->bindings.fill(widget);
    }

    // Fills every binding but those of `skipped` and of the withheld lists,
    // which keep the note selected.
    void fillAllBut(const QList<QWidget *> &skipped)
    {
        QList<QWidget *> kept = skipped;
        for (const auto &list : withheldLists) {
            if (list->isWithheld()) {
                kept << list->list();
                const QSignalBlocker hold(list->list());
                list->list()->setCurrentIndex(0);
            }
        }
        QList<QWidget *> filled;
        for (const SettingBindings::Binding &b : this->bindings.bindings()) {
            if (!kept.contains(b.widget) && !filled.contains(b.widget)) {
                filled << b.widget;
                this->bindings.fill(b.widget);
            }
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
    mutable SettingBindings everyFirmware;

private:
    std::vector<std::unique_ptr<WithheldList>> withheldLists;
    QList<QWidget *> disabledAtZero;
    const char *noteContext = nullptr;
    const char *noteSource = nullptr;
};
