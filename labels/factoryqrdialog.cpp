/*
 * Lays out the factory QR dialog in one grid column: the fixed caption, then the QR widget
 * centred, then a centred OK button that accepts the dialog. The text is handed to the QR widget
 * last, once all three parts are in the layout.
 */
#include "factoryqrdialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "qrcodewidget.h"

FactoryQrDialog::FactoryQrDialog(QWidget *parent, QString text)
    : QDialog(parent)
    , m_qr(new QrCodeWidget(this))
{
    auto *layout = new QGridLayout(this);
    // The factory's caption is Russian in every language.
    m_caption = new QLabel(QStringLiteral(
        "Отсканируйте данный QR код для внесения данных устройства в базу данных:"), this);
    layout->addWidget(m_caption, 0, 0);
    layout->addWidget(m_qr, 1, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_buttons->setCenterButtons(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(m_buttons, 2, 0);
    m_qr->setData(text);
}

FactoryQrDialog::~FactoryQrDialog() = default;
