#include "LiveWeight.h"

#include "SettingsKey.h"
#include "WeightParser.h"

#include "QorControls.h"
#include "UQorMsg.h"

#include <QAbstractButton>
#include <functional>

QString fTextoSemLeitura()
{
    return QStringLiteral("SEM LEITURA");
}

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
    // the old weight leaves the screen before the warning holds it
    connect(&m_port, &ScalePort::lost, this, [this](const QString &message) {
        silencia();
        showMessage(message);
    });
    m_silencio.setSingleShot(true);
    // a coarse timer may run out up to 5 % early: the bound is the operator's figure
    m_silencio.setTimerType(Qt::PreciseTimer);
    m_silencio.setInterval(kBalancaSilenciosaMs);
    connect(&m_silencio, &QTimer::timeout, this, &LiveWeight::silencia);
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
    m_leituras.setMascara(m_mascara, m_modelo);
    // closed or opened anew: no reading counts until the next valid one from this opening
    m_desdeLeitura.invalidate();
    m_port.close(); // settings read just now take effect on the next open
    if (ticked) {
        m_leituras.setBaudRate(m_port.baudRate());
        if (!m_port.open()) {
            silencia();
            showMessage(m_port.errorString());
            return;
        }
    }
    silencia();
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
    const bool valida = fConvertePeso(peso, leitura, m_mascara, false, m_decimais, m_modelo);
    m_peso = valida ? peso.rounded(m_casas) : Currency();
    m_convertida = valida;
    if (valida) {
        m_fresca = true;
        m_desdeLeitura.start();
        m_silencio.start();
    } else if (!m_fresca) {
        return; // noise does not wake a silent scale: it stays shown as silent
    }
    // a reading that does not convert shows 0 while the scale is otherwise fresh
    if (m_campo) {
        m_campo->setValue(m_peso);
        m_campo->setToolTip(QString());
    }
    emit vlPesoAtualChanged(m_peso);
}

void LiveWeight::silencia()
{
    m_fresca = false;
    m_silencio.stop();
    if (m_campo) {
        m_campo->setText(fTextoSemLeitura());
        m_campo->setToolTip(motivoSemPeso());
    }
    emit silenciou();
}

void LiveWeight::mostraEm(TQorNumericEdit *campo)
{
    m_campo = campo;
    pMostraPeso();
}

void LiveWeight::pMostraPeso()
{
    if (!m_campo)
        return;
    if (leituraValida()) {
        m_campo->setValue(m_peso);
        m_campo->setToolTip(QString());
    } else {
        silencia();
    }
}

bool LiveWeight::leituraValida()
{
    if (m_fresca && m_ativo && m_port.isConnected() && m_desdeLeitura.isValid()
        && m_desdeLeitura.elapsed() < kBalancaSilenciosaMs)
        return true;
    // the timer may not have run yet (a long task held the screen): the display catches up now
    if (m_fresca)
        silencia();
    return false;
}

QString LiveWeight::motivoSemPeso()
{
    if (leituraValida())
        return QString();
    if (!m_ativo)
        return QStringLiteral("a balança está desativada (\"Ativar balança\" desmarcado)");
    if (!m_port.isConnected())
        return QStringLiteral("a porta da balança (%1) está fechada").arg(m_port.portName());
    if (!m_desdeLeitura.isValid())
        return QStringLiteral("a balança ainda não enviou nenhuma leitura válida");
    return QStringLiteral("a balança não envia leitura válida há mais de %1 segundos").arg(kBalancaSilenciosaMs / 1000);
}

QString LiveWeight::motivoSemPesoParaGravar()
{
    if (leituraValida() && !m_convertida)
        return QStringLiteral("a última leitura da balança não é um peso (não confere com a máscara)");
    return motivoSemPeso();
}

std::optional<Currency> LiveWeight::fPesoParaGravar()
{
    // a reading that does not convert shows 0 while the scale is fresh: that 0 is no weight
    if (leituraValida() && m_convertida)
        return m_peso;
    showMessage(QStringLiteral("Nada foi gravado: %1. Confira a balança: o peso volta a valer quando aparecer em "
                               "\"Peso na balança\".")
                    .arg(motivoSemPesoParaGravar()));
    return std::nullopt;
}

void LiveWeight::fechar()
{
    m_port.close();
    m_leituras.reset();
    silencia();
}
