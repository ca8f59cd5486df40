/*
 * Runs the login reminders, each switched on by a setting of the current user. pLembretes reads
 * the four switches once, shows the insurance notice built by fAvisoVeiculos and waits for its
 * answer, then lets pAgenda write the agenda entries and last asks the launcher for the start
 * screens. pAgenda gathers its inserts in an Agenda, testing each candidate against CADAGEND
 * first, and hands the whole list over in one call at the end. The tests keep a later login from
 * adding an entry that the table already has for the same day.
 */
#include "UQorLembretes.h"

#include "UQorChamaTela.h"
#include "UQorConexao.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorSessao.h"
#include "UQorServicos.h"
#include "UQorUtils.h"
#include "USys0001.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

namespace {

// A date of the SQL layer ("dd/mm/yyyy", possibly with a time) at or before `agora`.
bool vencido(const QString &texto, const QDateTime &agora)
{
    // Empty text, as a null date column gives, counts as not due.
    if (texto.trimmed().isEmpty())
        return false;
    // An unreadable date also counts as not due. The exception ends here, so one bad row cannot
    // break off the notice for the other vehicles.
    try {
        return fTextoParaDataHora(texto.trimmed()) <= agora;
    } catch (const QorConvertError &) {
        return false;
    }
}

// Relies on the column order of the query in fAvisoVeiculos: 0 is the code, 1 the description, 2
// the plate. The due date comes apart because a vehicle has two of them.
QString linhaVeiculo(const QStringList &v, const QString &vencimento)
{
    return QStringLiteral("Cod: ") + v.value(0) + QStringLiteral(" - ") + QStringLiteral("Placa: ")
           + fPlacaFormatada(v.value(2))
           + QStringLiteral(" - ") + QStringLiteral("Vcto: ") + vencimento + QStringLiteral(" - ")
           + QStringLiteral("Desc: ") + v.value(1).left(25) + QLatin1Char('\n');
}

// Collects the statements of one run. Nothing is written while it fills; pAgenda must set codigo,
// hora and usuarios before the first acrescenta, which builds on them.
struct Agenda
{
    QString codigo; // the last code given
    QStringList usuarios;
    QStringList comandos;
    // Taken once as HHmm (five past nine is 0905), so the entries of one run share the same time.
    QString hora;

    // Queues one entry followed by a row for each recipient. With three users that makes four
    // statements; with an empty recipient list the entry stands alone.
    void acrescenta(const QString &insert, const QString &curto, const QString &longo, const QString &dia,
                    const QString &origem, const QString &cdOrigem, const QStringList &destinatarios)
    {
        // Steps on from the code given before, not from the table: the entries queued earlier are
        // not stored yet, so a new max() would return the same code again.
        codigo = fProximoCodigo(codigo, 6);
        // The text is cut to 600 before it is quoted, so the cut cannot take off the closing
        // quote. existeTexto cuts at the same length; change both together, or a longer text would
        // no longer match its stored entry.
        comandos << insert + QStringLiteral(" (CdAgend , Deagend, DeAgendLong,DtAgend ,idEsconder, hr, IdOrig, CdOrig) values ( ")
                        + fAspas(codigo) + QLatin1Char(',') + fAspas(curto) + QLatin1Char(',') + fAspas(longo.left(600))
                        + QLatin1Char(',') + fAspas(dia) + QLatin1Char(',') + fAspas(QStringLiteral("N")) + QLatin1Char(',')
                        + fAspas(hora) + QLatin1Char(',') + fAspas(origem) + QLatin1Char(',') + fAspas(cdOrigem)
                        + QLatin1Char(')');
        // The recipients repeat the code of the entry just queued and come after it in the list,
        // so the entry they point to is inserted first.
        for (const QString &u : destinatarios)
            comandos << QStringLiteral("Insert into CadAgendUsua (CdAgend , CdUsua) values ( ") + fAspas(codigo)
                            + QLatin1Char(',') + fAspas(u) + QLatin1Char(')');
    }
};

// True when an entry with this long text, in upper or lower case, is stored for that day. Pass the
// same text and day that go to acrescenta, otherwise the test looks for something other than what
// gets written.
bool existeTexto(const QString &longo, const QString &dia)
{
    return !fSQLValor(nullptr, QStringLiteral("select cadagend.DEAGENDLONG From CADAGEND where (UPPER(cadagend.DEAGENDLONG) = "
                                              "upper(cast( ")
                                   + fAspas(longo.left(600)) + QStringLiteral(" as varchar (600))) and ")
                                   + QStringLiteral("(CADAGEND.DTAGEND  = ") + fAspas(dia) + QStringLiteral("))"))
                .toString()
                .isEmpty();
}

// Contracts are matched by origin CL, client and day instead of by text, so a client whose name
// was changed since does not get a second entry for the same contract date.
bool existeContrato(const QString &cliente, const QString &dia)
{
    // The value read is the long text itself, so a stored entry counts as found only when that
    // text is not empty.
    return !fSQLValor(nullptr, QStringLiteral("Select AGEND.DEAGENDLONG From CADAGEND AGEND Where AGEND.idOrig = ")
                                   + fAspas(QStringLiteral("CL")) + QStringLiteral(" AND ")
                                   + QStringLiteral("AGEND.CDORIG = ") + fAspas(cliente) + QStringLiteral(" AND ")
                                   + QStringLiteral("AGEND.DTAGEND  = ") + fAspas(dia))
                .toString()
                .isEmpty();
}

void pAgenda(QWidget *principal)
{
    Agenda a;
    // max() over an empty table gives null, which reads as empty text; the count then starts from
    // 0.
    a.codigo = fSQLValor(nullptr, QStringLiteral("select max(CDAGEND) CDAGEND from cadagend")).toString().trimmed();
    if (a.codigo.isEmpty())
        a.codigo = QStringLiteral("0");
    a.hora = QTime::currentTime().toString(QStringLiteral("HHmm"));
    // Licences, maintenance and courses go to all users of ADMUSUA; only the contracts below
    // choose their own recipients.
    for (const QStringList &l : fGetMatrix(nullptr, {QStringLiteral("CDUSUA")}, QStringLiteral("from ADMUSUA order by CDUSUA")))
        a.usuarios << l.value(0);

    // driver licences
    const QorMatrix cnh = fGetMatrix(
        nullptr,
        {QStringLiteral("(cadfunc.cdfunc || ' - CNH de '|| cadfunc.NMFUNC || ' válido até o dia '|| cast(cadfunc.DTVCTOCNH as "
                        "date)  ) nmfuncExtr"),
         QStringLiteral("cadfunc.cdfunc"),
         QStringLiteral("(coalesce(cast(cadfunc.DTAVISAVCTOCNH as varchar(50)),  cast(CURRENT_DATE as varchar(50)))) "
                        "DTAVISAVCTOCNH "),
         QStringLiteral("'CNH DE: '||cadfunc.nmfunc"), QStringLiteral("CADFUNC.CDFUNC CDORIG")},
        QStringLiteral("FROM cadfunc WHERE coalesce(cadfunc.DTAVISAVCTOCNH, cadfunc.DTVCTOCNH) >  (CURRENT_DATE - 7) and "
                       "coalesce(cadfunc.DTAVISAVCTOCNH, cadfunc.DTVCTOCNH) <= CURRENT_DATE "));
    // The query takes notice dates of the last seven days, today included: on the 20th, the 14th
    // to the 20th. Without a notice date the expiry date decides, but the entry is dated today, so
    // the test by day finds only what was written today. Column 0 is the long text here and column
    // 3 the short one.
    for (const QStringList &l : cnh)
        if (!existeTexto(l.value(0), l.value(2)))
            a.acrescenta(QStringLiteral("insert into cadAgend"), l.value(3), l.value(0), l.value(2), QStringLiteral("CN"),
                         l.value(4), a.usuarios);

    // preventive vehicle maintenance
    const QorMatrix manut = fGetMatrix(
        nullptr,
        {QStringLiteral("('PRODUTO: ' || CADPRO.DEPRO || '('|| CADPRO.CDPRO  || ') Deve ser trocado')Lembrete"),
         QStringLiteral("CADVEICMANUPRE.nuseq"),
         QStringLiteral("(coalesce(cast(CADVEICMANUPRE.DTAVISA as varchar(50)),  cast(CURRENT_DATE as Varchar(50)))) DTAVISA"),
         QStringLiteral("CADVEICMANUPRE.nuseq || '- MANUTENÇÃO PREVENTIVA do Veículo (cod:'|| CADVEICMANUPRE.CDVEIC || ')' "
                        "||coalesce(cadveic.deveic,'') || ': ' ||coalesce(CADVEICMANUPRE.DELEMBR,'')"),
         QStringLiteral("CADVEICMANUPRE.NUSEQ || CADVEIC.CDVEIC CDORIG")},
        QStringLiteral("FROM CADVEICMANUPRE JOIN CADVEIC ON (CADVEIC.CDVEIC = CADVEICMANUPRE.CDVEIC) JOIN CADPRO ON "
                       "(CADPRO.CDPRO = CADVEICMANUPRE.CDPRO) WHERE ((((COALESCE(CADPRO.VDUTILKM,0) + "
                       "COALESCE(CADVEICMANUPRE.KMVEICTRO,0))- COALESCE(CADVEIC.VLKMATUAL,0)) <= 0) OR "
                       "((CADVEICMANUPRE.DTAVISA >  (CURRENT_DATE - 7)and CADVEICMANUPRE.DTAVISA <= CURRENT_DATE))) "));
    // Two roads lead here: the notice date within the seven days, or the kilometres used up. With
    // VDUTILKM 10000, KMVEICTRO 50000 and VLKMATUAL 60500 the result is -500, so the row is taken
    // whatever its notice date. That road has no time limit and the row returns at each login; the
    // test by text and day holds it to one entry for a day.
    for (const QStringList &l : manut)
        if (!existeTexto(l.value(3), l.value(2)))
            a.acrescenta(QStringLiteral("insert into cadAgend"), l.value(0), l.value(3), l.value(2), QStringLiteral("CV"),
                         l.value(4), a.usuarios);

    // employee courses and events
    const QorMatrix cursos = fGetMatrix(
        nullptr,
        {QStringLiteral("EVENTOS.CDFUNC || ' - ' || FUNC.NMFUNC || ' - ' || 'EVENTOS/CURSOS' "), QStringLiteral("EVENTOS.CDFUNC"),
         QStringLiteral("CAST(EVENTOS.DTVALIDADE AS varchar(50)) DTVALIDADE"), QStringLiteral("EVENTOS.DE_EVENTO")},
        QStringLiteral("FROM CADEVENTOS_GEN EVENTOS JOIN CADFUNC FUNC ON (FUNC.CDFUNC = EVENTOS.CDFUNC) WHERE EVENTOS.ID_ORIGEM = "
                       "'CADFUNC'  AND EVENTOS.DTVALIDADE >  (CURRENT_DATE - 7) and EVENTOS.DTVALIDADE <= CURRENT_DATE"));
    // Courses have no notice date: the validity date is both the start of the seven days and the
    // day of the entry.
    for (const QStringList &l : cursos)
        if (!existeTexto(l.value(3), l.value(2)))
            a.acrescenta(QStringLiteral("insert into cadAgend"), l.value(0), l.value(3), l.value(2), QStringLiteral("CF"),
                         l.value(1), a.usuarios);

    // client contracts, for the client's users
    const QorMatrix contratos = fGetMatrix(
        nullptr,
        {QStringLiteral(" 'CONTRATO DO CLIENTE ' || CLI.CDCLIFOR || ' IRÁ VENCER DIA: ' DEAGEND "),
         QStringLiteral("CAST(CLI.DTVALCONTRATO AS DATE) DTVALCONTRATO_DATE"), QStringLiteral("CLI.DTVALCONTRATO"),
         QStringLiteral(" 'CONTRATO DO CLIENTE ' || CLI.CDCLIFOR || ' - \"' || CLI.NMCLIFOR || '\" IRÁ VENCER DIA: ' "
                        "DEAGENDLONG "),
         QStringLiteral("CLI.CDCLIFOR")},
        QStringLiteral("FROM CADCLIFOR CLI WHERE (CLI.DTVALCONTRATO + CLI.NUDIASVALAVISACONTRATO) >  (CURRENT_DATE - 7) and "
                       "(CLI.DTVALCONTRATO + CLI.NUDIASVALAVISACONTRATO) <= CURRENT_DATE"));
    // The seven days run from the contract date plus the client's number of days. If either is
    // null the sum is null and the client is left out.
    for (const QStringList &l : contratos) {
        // The entry is dated with the contract's own end, not with the shifted date that selected
        // it. The test and the insert must use this same form of the day.
        const QString dia = fDataSQL(l.value(1));
        const QString cliente = l.value(4);
        if (existeContrato(cliente, dia))
            continue;
        // Read after the test, so a client whose entry exists costs no further query.
        QStringList usuarios;
        for (const QStringList &u : fGetMatrix(nullptr, {QStringLiteral("CDUSUA")},
                                               QStringLiteral("from CADCLIFORUSUA where CDCLIFOR = ") + fAspas(cliente)
                                                   + QStringLiteral(" order by CDUSUA")))
            usuarios << u.value(0);
        a.acrescenta(QStringLiteral("Insert into CadAgend"), l.value(0) + QLatin1Char(' ') + l.value(2),
                     l.value(3) + QLatin1Char(' ') + l.value(2), dia, QStringLiteral("CL"), cliente, usuarios);
    }

    // a save refused by a lost link was told by its notice
    if (!a.comandos.isEmpty() && fSQLExec(principal, a.comandos, true, false, true, true, false) != 0
        && !fConexaoPerdida()) {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.caption = QStringLiteral("Aviso");
        r.text = QStringLiteral("Não foi possível Carregar o Agendamento do Dia");
        r.parent = principal;
        qorShowMessage(r);
    }
    // the agenda has no look-up screen in this system: the name opens nothing
    fConsulta(principal, QStringLiteral("CnsCadAgend"), 1);
}

} // namespace

// The query takes a vehicle when either of its two notice dates has been reached by the day of
// `agora`.
QString fAvisoVeiculos(const QDateTime &agora)
{
    const QString data = fAspas(fDataSQL(agora.date()));
    const QorMatrix veiculos = fGetMatrix(
        nullptr,
        {QStringLiteral("cdVeic"), QStringLiteral("deVeic"), QStringLiteral("nuPlaca"), QStringLiteral("dtAviso"),
         QStringLiteral("dtVcto"), QStringLiteral("dtAvisoTerc"), QStringLiteral("dtVctoTerc")},
        QStringLiteral("from cadVeic where cast(dtAviso as date) <= ") + data + QStringLiteral(" or ")
            + QStringLiteral("cast(dtAvisoTerc as date) <= ") + data + QStringLiteral(" ") + QStringLiteral("order by dtVcto, cdVeic"));
    if (veiculos.isEmpty())
        return {};
    QString aviso = QStringLiteral("Veículos com seguro perto do vencimento: ") + QStringLiteral("\n\n");
    for (const QStringList &v : veiculos) {
        // Each notice date is tested on its own and brings its own due date: column 3 goes with 4,
        // column 5 with 6. A vehicle with both due gets two lines, one with only the second due
        // gets one.
        if (vencido(v.value(3), agora))
            aviso += linhaVeiculo(v, v.value(4));
        if (vencido(v.value(5), agora))
            aviso += linhaVeiculo(v, v.value(6));
    }
    return aviso;
}

void pLembretes(QWidget *principal)
{
    // the four switches in one read (the login's, when it holds them)
    const QorMatrix chaves = fLeParteSessao(nullptr, QorParteSessao::Lembretes, fUsuarioAtual());
    // With no row returned the list is empty and its values read as empty text, so the four
    // switches count as off.
    const QStringList chave = chaves.value(0);
    const bool ocorrencias = chave.value(0) == QLatin1String("S");
    const bool ordens = chave.value(1) == QLatin1String("S");

    if (chave.value(2) == QLatin1String("S")) {
        // Due dates are measured against the server's clock, so a wrong date on the workstation
        // does not change the notice.
        const QString aviso = fAvisoVeiculos(fDataHoraServidor());
        if (!aviso.isEmpty()) {
            // the button captioned "Atenção" shows the notice again; only OK (or Esc) ends it
            while (fMensagemBotoes(aviso, mtWarning, mbOK | mbIgnore, 0, -1, -1, QString(), {QStringLiteral("Ignore")},
                                   {QStringLiteral("Atenção")})
                   == mrIgnore) {
            }
        }
    }

    if (chave.value(3) == QLatin1String("S"))
        pAgenda(principal);

    // neither start screen exists in this system: the launcher opens nothing
    if (ocorrencias)
        fAbreTela(principal, QString(), QStringLiteral("CADPETOCORREN"));
    // bNaoFocar follows the switch alone; the launcher's result is not looked at.
    if (ordens) {
        fAbreTela(principal, QString(), QStringLiteral("SRVORDFUNC"));
        bNaoFocar = true;
    }
}

void pRegistraTfLembretes()
{
    // Only the pointer is handed over here; no switch is read until it is called.
    pRegistraLembretes(&pLembretes);
}
