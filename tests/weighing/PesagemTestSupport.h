#pragma once
// Shared set-up of the weighing suites: a database copy with a product and two partners,
// the integration and report folders, a pseudo-terminal scale, the message catcher, the
// tickets caught on their way to the printer, and the unlock dialog driven by keys; and
// the base of the suites of a weighing screen; look-ups that stand for the real ones.

#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "SerialTestSupport.h"

#include "LiveWeight.h"
#include "QorQueryDataSet.h"
#include "QorControls.h"
#include "ReportEngine.h"
#include "UPrdPesagem.h"
#include "USysSenha.h"
#include "UQorConsulta.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorSenha.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <initializer_list>
#include <memory>

namespace qortest {

// The rows a weighing list holds, each as its fields' texts joined by "|".
inline QStringList linhasDaLista(const QorQueryDataSet &ds)
{
    QStringList l;
    for (int r = 0; r < ds.FetchedCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < ds.FieldCount(); ++c)
            campos << ds.FieldText(r, c);
        l << campos.join(u'|');
    }
    return l;
}

class PesagemAmbiente
{
public:
    PesagemAmbiente()
    {
        auto &db = m_db.db();
        exec(db, QStringLiteral("update SYSCONFIG set dePathInteg = ?, DEPATHREL = ?"),
             {m_integ.path(), sourceDir() + QStringLiteral("/reports")});
        exec(db, QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA EM GRAO', 'KG', 'P')"));
        exec(db, QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000002', 'GRAOS', 'KG', 'G')"));
        exec(db, QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'COOPERATIVA SUL')"));
        exec(db, QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000020', 'TRANSPORTES RAPIDO')"));
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        pDefineNomeFilial(QStringLiteral("MATRIZ"));
        pRegistraTfSysSenha();
        report::setOutputHook([this](const report::Document &doc, report::View view, const QString &) {
            documentos.append(doc);
            vistas.append(view);
            return true;
        });
        m_alimentador.setInterval(100);
        QObject::connect(&m_alimentador, &QTimer::timeout, &m_dono, [this] { m_pty.write(m_leitura); });
        if (m_pty.ok()) {
            scalesettings::setDevicePath(0, m_pty.a());
            storeScaleSettings({{QStringLiteral("PORT"), QStringLiteral("0-COM1")},
                                {QStringLiteral("MASCARA"), QStringLiteral("D000000")},
                                {QStringLiteral("DECIMAIS"), QStringLiteral("0")}});
        }
    }
    ~PesagemAmbiente()
    {
        report::setOutputHook(nullptr);
        clearLogin();
    }

    fb::Attachment &db() const { return m_db.db(); }
    QString integracao() const { return m_integ.path(); }
    bool balancaOk() const { return m_pty.ok(); }
    // The scale sends "D000000" readings with the given decimals.
    static bool decimaisBalanca(int casas)
    {
        return storeScaleSettings({{QStringLiteral("MASCARA"), QStringLiteral("D000000")},
                                   {QStringLiteral("DECIMAIS"), QString::number(casas)}});
    }
    // One reading of the scale ("D018450"); a scale sending on its own (`alimenta`) stops.
    bool pesa(const QByteArray &leitura)
    {
        m_alimentador.stop();
        return m_pty.write(leitura + "\r\n");
    }
    // The scale sends the reading now and then about ten times a second, as a scale in use
    // does, until `cala` or the next `pesa`.
    bool alimenta(const QByteArray &leitura)
    {
        m_leitura = leitura + "\r\n";
        m_alimentador.start(100);
        return m_pty.write(m_leitura);
    }
    // As `alimenta`, the reading sent as it stands (a scale whose readings carry no end),
    // every `intervaloMs`.
    bool alimentaSemFim(const QByteArray &leitura, int intervaloMs)
    {
        m_leitura = leitura;
        m_alimentador.start(intervaloMs);
        return m_pty.write(m_leitura);
    }
    // The scale stops sending; its port stays open.
    void cala() { m_alimentador.stop(); }

    // The text of a caught ticket as a PDF reader extracts it.
    QString textoPdf(int indice = -1)
    {
        const report::Document &d = documentos.at(indice < 0 ? documentos.size() - 1 : indice);
        const QString pdf = m_integ.filePath(QStringLiteral("ticket.pdf"));
        d.writePdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The words of a caught document's first page as a PDF reader places them: the text and its
    // box in points (left, top, right, bottom).
    QList<std::pair<QString, QRectF>> palavrasPdf(int indice = -1)
    {
        const report::Document &d = documentos.at(indice < 0 ? documentos.size() - 1 : indice);
        const QString pdf = m_integ.filePath(QStringLiteral("palavras.pdf"));
        d.writePdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression palavra(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<std::pair<QString, QRectF>> l;
        for (auto it = palavra.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            l.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return l;
    }

    // Answers the unlock dialog that opens next: types the password and presses Enter,
    // or cancels when it is empty.
    void respondeSenha(const QString &senha)
    {
        senhasPedidas = 0;
        auto *t = new QTimer(&m_dono); // dies with the environment
        t->setInterval(20);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, t, [this, t, senha, ticks] {
            auto *d = qobject_cast<TfSysSenha *>(QApplication::activeModalWidget());
            if (!d) {
                if (++*ticks > 250) // no dialog came: stop listening
                    t->deleteLater();
                return;
            }
            ++senhasPedidas;
            if (senha.isEmpty()) {
                d->bCancelar->click();
            } else {
                d->cdSenha->setFocus();
                QTest::keyClicks(d->cdSenha, senha);
                d->bOk->click();
            }
            if (!d->isVisible() || senha.isEmpty())
                t->deleteLater();
        });
        t->start();
    }
    // The unlock password of the area "SYS" in a new database.
    static QString senhaSys() { return QStringLiteral("pravont"); }

    MessageCatcher mensagens{QorAnswer::Yes};
    QList<report::Document> documentos;
    QList<report::View> vistas;
    int senhasPedidas = 0;

private:
    QObject m_dono;
    TempConfig m_config;
    SocatPair m_pty;
    QTimer m_alimentador;
    QByteArray m_leitura;
    DataModuleDatabase m_db;
    QTemporaryDir m_integ;
};

// The base of the suite of one weighing screen: its environment, the screen under test
// and what every such suite does with them.
template <class Tela>
class PesagemSuite : public QObject
{
protected:
    std::unique_ptr<PesagemAmbiente> m_amb;
    std::unique_ptr<Tela> m_tela;

    PesagemAmbiente &amb() { return *m_amb; }
    fb::Attachment &db() { return m_amb->db(); }
    // A fresh environment for the next test; false when its scale did not come up.
    bool novoAmbiente()
    {
        m_amb = std::make_unique<PesagemAmbiente>();
        return m_amb->balancaOk();
    }
    QString valor(const QString &sql) { return scalar(db(), sql); }
    QStringList mensagens() const { return m_amb->mensagens.texts(); }
    // What was told besides the save's one question (answered), empty when nothing; the
    // messages are then let go.
    QString alemDaConfirmacao()
    {
        const QStringList m = mensagens();
        m_amb->mensagens.requests.clear();
        return m == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")} ? QString() : m.join(u'|');
    }

    // The screen becomes the one under test, shown with its window active.
    Tela *mostra(Tela *tela)
    {
        m_tela.reset(tela);
        m_leituras = 0;
        if constexpr (std::is_base_of_v<TfPrdPesagem, Tela>)
            QObject::connect(m_tela->balanca, &LiveWeight::vlPesoAtualChanged, m_tela.get(), [this] { ++m_leituras; });
        m_tela->show();
        m_tela->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_tela.get());
        return m_tela.get();
    }
    // The scale sends a reading; true once the screen has read it and shows it as the live
    // weight: a fresh reading, which a save takes.
    bool pesa(const QByteArray &leitura, Currency esperado)
    {
        const int antes = m_leituras;
        return amb().pesa(leitura) && leituraMostrada(antes, esperado);
    }
    bool pesa(const QByteArray &leitura, const QString &esperado) { return pesa(leitura, *Currency::parse(esperado)); }
    // The scale sends the reading on its own, about ten times a second; true once the screen
    // shows it as above.
    bool alimenta(const QByteArray &leitura, Currency esperado)
    {
        const int antes = m_leituras;
        return amb().alimenta(leitura) && leituraMostrada(antes, esperado);
    }
    // A reading after the `antes`th one shows the weight, fresh.
    bool leituraMostrada(int antes, Currency esperado)
    {
        static_assert(std::is_base_of_v<TfPrdPesagem, Tela>);
        return QTest::qWaitFor(
            [&] {
                return m_leituras > antes && m_tela->balanca->leituraValida() && m_tela->vlPesoAtual->Value() == esperado
                    && m_tela->vlPesoAtual->text() != fTextoSemLeitura();
            },
            QOR_TEST_ESPERA_MS);
    }
    // The scale stops sending: true once the screen shows it silent (kBalancaSilenciosaMs
    // after its last valid reading).
    bool silencio()
    {
        amb().cala();
        return QTest::qWaitFor([&] { return m_tela->vlPesoAtual->text() == fTextoSemLeitura(); },
                               kBalancaSilenciosaMs + QOR_TEST_ESPERA_MS);
    }
    int m_leituras = 0; // readings the screen's scale has shown

    // Both gone before the next test's environment.
    void encerra()
    {
        m_tela.reset();
        m_amb.reset();
    }
};

// Stands for the truck weighing look-up: answers with the first weighing, in the order
// `ordem`, that its caller's extra where-text admits (the list's first row), or closes
// unanswered when there is none. Each such text goes to `filtros` when given.
inline void substituiConsultaPesagens(const QString &ordem, QStringList *filtros = nullptr)
{
    pRegistraConsulta(QStringLiteral("CnsPrdPesagemTransp"), [ordem, filtros](const QorConsultaPedido &pedido) -> QDialog * {
        if (filtros)
            *filtros << pedido.filtro;
        auto *d = new QDialog;
        const QString filtro = pedido.filtro;
        QTimer::singleShot(0, d, [d, filtro, ordem] {
            sRetornoConsulta = fSQLValor(nullptr, QStringLiteral("select first 1 p.nuPesagem from prdPesagem p where 1=1 ")
                                                      + filtro + QStringLiteral(" order by ") + ordem)
                                   .toString();
            if (sRetornoConsulta.isEmpty())
                d->reject();
            else
                d->accept();
        });
        return d;
    });
}

// The named look-ups close at once, unanswered; each one's name goes to `abertas` as it opens.
inline void consultasFechadas(std::initializer_list<const char *> nomes, QStringList &abertas)
{
    for (const char *nome : nomes)
        pRegistraConsulta(QLatin1String(nome), [&abertas, nome](const QorConsultaPedido &) -> QDialog * {
            abertas << QLatin1String(nome);
            auto *d = new QDialog;
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
}

} // namespace qortest
