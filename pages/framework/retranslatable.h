#pragma once
// The one language-change hook. A widget that builds texts in code derives
// from Retranslatable<ItsBase> and overrides retranslate(); the hook runs on
// every language change, after which the base class handles the event as usual.

#include <QEvent>

#include "useredits.h"

template <class Base>
class Retranslatable : public Base
{
public:
    using Base::Base;

protected:
    // Sets every text the widget made itself again, in the current language.
    virtual void retranslate() {}

    void changeEvent(QEvent *event) override
    {
        // Texts in another language are no edit, whatever lists they rebuild.
        const UserEdits::ProgramChange program;
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        Base::changeEvent(event);
    }
};
