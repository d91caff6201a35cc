#include "finishededit.h"

#include <QLineEdit>
#include <QSpinBox>

#include <utility>

#include "useredits.h"

namespace {

// Lives as a child of its field, so a page finds the rules below it.
class Watcher : public QObject
{
    Q_OBJECT

public:
    Watcher(QWidget *field, std::function<void()> rule) : QObject(field), m_rule(std::move(rule)) {}

    // A fill or a refill at a firmware level shows what the device holds;
    // only the user's change waits for its finish.
    void changed()
    {
        if (!UserEdits::programChanging())
            m_pending = true;
    }
    void forget() { m_pending = false; }

    void finish()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_rule();
        // What the rule set in its own field is no new edit.
        m_pending = false;
    }

private:
    std::function<void()> m_rule;
    bool m_pending = false;
};

} // namespace

void FinishedEdit::watch(QSpinBox *box, std::function<void()> rule)
{
    auto *watcher = new Watcher(box, std::move(rule));
    QObject::connect(box, &QSpinBox::valueChanged, watcher, [watcher] { watcher->changed(); });
    QObject::connect(box, &QAbstractSpinBox::editingFinished, watcher, [watcher] { watcher->finish(); });
}

void FinishedEdit::watch(QLineEdit *edit, std::function<void()> rule)
{
    auto *watcher = new Watcher(edit, std::move(rule));
    QObject::connect(edit, &QLineEdit::textEdited, watcher, [watcher] { watcher->changed(); });
    QObject::connect(edit, &QLineEdit::editingFinished, watcher, [watcher] { watcher->finish(); });
}

void FinishedEdit::finishUnder(QWidget *root)
{
    const QList<Watcher *> watchers = root->findChildren<Watcher *>();
    for (Watcher *watcher : watchers)
        watcher->finish();
}

void FinishedEdit::forgetUnder(QWidget *root)
{
    const QList<Watcher *> watchers = root->findChildren<Watcher *>();
    for (Watcher *watcher : watchers)
        watcher->forget();
}

#include "finishededit.moc"
