#pragma once
// The people and places a test adds to the template database beside those it holds
// (company '01', branch '01' MATRIZ, group '01' ADMINISTRADOR, user 'adm' in it):
// companies, branches, groups, users with their groups and branches, menu screens and
// a group's rights on them. Header-only; a text left empty is stored as null.

#include "QorTest.h"

#include <QString>
#include <QStringList>

namespace qortest {

namespace detail {
inline fb::Param textOrNull(const QString &text)
{
    return text.isEmpty() ? fb::Param() : fb::Param(text);
}
} // namespace detail

inline void addCompany(fb::Attachment &db, const QString &cdEmp, const QString &nmEmp)
{
    exec(db, QStringLiteral("insert into CADEMP (cdEmp, nmEmp) values (?, ?)"), {cdEmp, nmEmp});
}

// Branch `cdFil` of company `cdEmp`, where it is branch number `cdFilEmp`.
inline void addBranch(fb::Attachment &db, const QString &cdFil, const QString &nmFil, const QString &cdEmp,
                      const QString &cdFilEmp)
{
    exec(db, QStringLiteral("insert into CADFIL (cdFil, nmFil, cdEmp, cdFilEmp) values (?, ?, ?, ?)"),
         {cdFil, nmFil, cdEmp, cdFilEmp});
}

inline void addGroup(fb::Attachment &db, const QString &cdGrpUsua, const QString &deGrpUsua)
{
    exec(db, QStringLiteral("insert into ADMGRPUSUA (cdGrpUsua, deGrpUsua) values (?, ?)"), {cdGrpUsua, deGrpUsua});
}

// A user not limited to its own records. Every member here and below has an initializer, so
// that a designated list names only what a test needs.
struct TestUser
{
    QString cdUsua{};
    QString nmUsua{};
    QString cdSenha{};     // as stored (qorsenha::fHashSenha of the password)
    QString cdFunc{};      // the employee it is
    QStringList grupos{};  // the groups it belongs to
    QStringList filiais{}; // the branches it may work in, in this order
};

inline void addUser(fb::Attachment &db, const TestUser &u)
{
    exec(db, QStringLiteral("insert into ADMUSUA (cdUsua, nmUsua, cdSenha, cdFunc, IdLimitar) values (?, ?, ?, ?, 'N')"),
         {u.cdUsua, u.nmUsua, detail::textOrNull(u.cdSenha), detail::textOrNull(u.cdFunc)});
    for (const QString &g : u.grupos)
        exec(db, QStringLiteral("insert into ADMGRPACESSO (cdUsua, cdGrpUsua) values (?, ?)"), {u.cdUsua, g});
    for (qsizetype i = 0; i < u.filiais.size(); ++i)
        exec(db, QStringLiteral("insert into ADMUSUAFIL (cdUsua, nuSeq, cdFil) values (?, ?, ?)"),
             {u.cdUsua, QString::number(i + 1).rightJustified(2, u'0'), u.filiais.at(i)});
}

// Branch '02' ("FILIAL DOIS", number 02 of company '01') and user 'two' ("DOIS"), in no
// group, who may work in branches '01' and '02': the branch choice at login has two rows.
inline void addSecondBranchUser(fb::Attachment &db)
{
    addBranch(db, QStringLiteral("02"), QStringLiteral("FILIAL DOIS"), QStringLiteral("01"), QStringLiteral("02"));
    addUser(db, {.cdUsua = QStringLiteral("two"), .nmUsua = QStringLiteral("DOIS"),
                 .filiais = {QStringLiteral("01"), QStringLiteral("02")}});
}

// A screen of the program's own menu (group 'SYS', menu 9), item `nuSubMenu` there.
struct TestScreen
{
    QString cdTela{};
    QString deTela{};
    QString cdObj{}; // the registered object that opens it
    int nuSubMenu = 1;
    QString deParam{};
    bool subMenu = false; // the item opens a submenu
    bool mostrar = true;  // the item is shown in the menu
};

inline void addMenuScreen(fb::Attachment &db, const TestScreen &t)
{
    exec(db,
         QStringLiteral("insert into SYSTELA (cdTela, deTela, idSep, cdObj, deParam, cdGrpTela, nuMenu, nuSubMenu, "
                        "idSubMenu, nuItSubMenu, IdMostrar) values (?, ?, 'N', ?, ?, 'SYS', 9, ?, ?, 0, ?)"),
         {t.cdTela, t.deTela, t.cdObj, detail::textOrNull(t.deParam), t.nuSubMenu,
          QString(t.subMenu ? QStringLiteral("S") : QStringLiteral("N")),
          QString(t.mostrar ? QStringLiteral("S") : QStringLiteral("N"))});
}

// What a right adds to entering, saving and deleting.
struct TestRight
{
    QString limitar{};         // IdLimitar: only the user's own records
    QString bloqueioShiftF2{}; // IDBLOQ_SHIFTF2: no delete by Shift+F2
};

// Group `cdGrpUsua` may enter screen `cdTela`, save and delete there.
inline void grant(fb::Attachment &db, const QString &cdGrpUsua, const QString &cdTela, const TestRight &r = {})
{
    exec(db,
         QStringLiteral("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, "
                        "IDBLOQ_SHIFTF2) values (?, ?, 'S', 'S', 'S', ?, ?)"),
         {cdGrpUsua, cdTela, detail::textOrNull(r.limitar), detail::textOrNull(r.bloqueioShiftF2)});
}

} // namespace qortest
