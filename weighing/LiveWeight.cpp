#include "LiveWeight.h"

#include "SettingsKey.h"
#include "WeightParser.h"

#include "UQorMsg.h"

#include <QAbstractButton>
#include <functional>

QString pLeConfigBalanca(ScalePort &cpBalanca, QString &mascara, int &decimais, QString &modelo)
{
    const auto key = scalesettings::openKey();
    if (!key->exists())
        return {};
    auto text = [&](const char *name) { return scalesettings::readRule(key->readString(QLatin1String(name))); };
    auto index = [&](const char *name) { return text(name).trimmed(); };

    const QString port = index("PORT");
    const QString baud = index("BAUDRATE");
    const QString stopBits = index("STOPBITS");
    const QString dataBits = index("DATABITS");
    const QString parity = index("PARITY");
    const QString rts = index("CONTROLRTS");
    const QString dtr = index("CONTROLDTR");

    // Applied in this order; a value that is not a whole number stops the reading there.
    struct Step
    {
        const QString &text;
        std::function<void(int)> apply;
    };
    const Step first[] = {
        {port, [&](int i) { cpBalanca.setPortIndex(i); }},
        {baud, [&](int i) { cpBalanca.setBaudRateIndex(i); }},
        {stopBits, [&](int i) { cpBalanca.setStopBitsIndex(i); }},
        {dataBits, [&](int i) { cpBalanca.setDataBitsIndex(i); }},
        {parity, [&](int i) { cpBalanca.setParityIndex(i); }},
    };
    auto run = [&](const Step &s) -> QString {
        if (s.text.isEmpty())
            return {};
        bool ok = false;
        const int i = s.text.toInt(&ok);
        if (!ok)
            return QStringLiteral("'%1' não é um valor inteiro válido").arg(s.text);
        s.apply(i);
        return {};
    };
    for (const Step &s : first)
        if (const QString e = run(s); !e.isEmpty())
            return e;
    cpBalanca.setOutCtsFlow(text("OUTCTSFLOW") == QLatin1String("S"));
    cpBalanca.setOutDsrFlow(text("OUTDSRFLOW") == QLatin1String("S"));
    cpBalanca.setXonXoffOut(text("XONXOFFOUT") == QLatin1String("S"));
    cpBalanca.setXonXoffIn(text("XONXOFFIN") == QLatin1String("S"));
    const Step last[] = {
        {rts, [&](int i) { cpBalanca.setControlRts(i); }},
        {dtr, [&](int i) { cpBalanca.setControlDtr(i); }},
    };
    for (const Step &s : last)
        if (const QString e = run(s); !e.isEmpty())
            return e;

    mascara = text("MASCARA");
    decimais = weightparser::toIntDef(text("DECIMAIS"), 0);
    // The model goes to the parser as well, so the sign rule of its scale holds here too.
    modelo = text("MODELO");
    return {};
}

LiveWeight::LiveWeight(QWidget *screen)
    : QObject(screen)
    , m_screen(screen)
{
    connect(&m_port, &ScalePort::received, this, &LiveWeight::cpBalancaRxChar);
    connect(&m_leituras, &ReadingStream::reading, this, &LiveWeight::mostraLeitura);
    connect(&m_port, &ScalePort::lost, this, [this](const QString &message) { showMessage(message); });
}

LiveWeight::~LiveWeight()
{
    m_port.close();
}

void LiveWeight::showMessage(const QString &text)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Warning;
    r.caption = QStringLiteral("Aviso");
    r.text = text;
    qorShowMessage(r);
}

void LiveWeight::bindAtivar(QAbstractButton *cbAtivar, bool tick)
{
    m_cbAtivar = cbAtivar;
    connect(cbAtivar, &QAbstractButton::toggled, this, &LiveWeight::cbAtivarClick);
    if (tick && !cbAtivar->isChecked())
        cbAtivar->setChecked(true);
    else
        cbAtivarClick(cbAtivar->isChecked());
}

void LiveWeight::pLeConfigBalanca()
{
    const QString error = ::pLeConfigBalanca(m_port, m_mascara, m_decimais, m_modelo);
    if (!error.isEmpty())
        showMessage(error);
}

void LiveWeight::cbAtivarClick(bool ticked)
{
    pLeConfigBalanca();
    m_ativo = ticked;
    m_leituras.reset();
    if (!ticked) {
        m_port.close();
        return;
    }
    m_port.close(); // settings read just now take effect on this open
    m_leituras.setBaudRate(m_port.baudRate());
    if (!m_port.open())
        showMessage(m_port.errorString());
}

void LiveWeight::cpBalancaRxChar(const QString &text)
{
    if (!m_ativo)
        return;
    // Blank text goes to the joiner too: it may be the end of a reading already under way.
    m_leituras.feed(text);
}

void LiveWeight::mostraLeitura(const QString &leitura)
{
    if (!m_ativo)
        return;
    Currency peso;
    if (!fConvertePeso(peso, leitura, m_mascara, false, m_decimais, m_modelo))
        peso = Currency();
    m_peso = peso.rounded(m_casas);
    emit vlPesoAtualChanged(m_peso);
}

void LiveWeight::fechar()
{
    m_port.close();
    m_leituras.reset();
}
