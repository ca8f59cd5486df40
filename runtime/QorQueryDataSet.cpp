#include "QorQueryDataSet.h"

#include "Cp1252.h"
#include "FbClient.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cstring>

struct QorQueryDataSet::Cursor
{
    // the data module the cursor was opened on: once it is gone the handles are dead
    QPointer<TfQorDM> dm;
    // A read runs on the connection's kept read-only transaction, which costs no start and
    // no commit (a commit waits for the disk); only a select that writes gets a read-write
    // transaction of its own, committed when the result is whole.
    std::unique_ptr<fb::Transaction> own;
    std::unique_ptr<fb::Statement> st;
};

namespace {

// A row's place: its block in the high 12 bits, where it starts there in the low 20. A row
// starts only before a block's first kBloco bytes (a row larger than that fills a block
// alone), so 4096 blocks hold up to 4 GiB.
constexpr int kBitsInicio = 20;
constexpr size_t kBloco = size_t(1) << kBitsInicio;
constexpr quint32 kMascaraInicio = quint32(kBloco - 1);
constexpr size_t kMaxBlocos = size_t(1) << (32 - kBitsInicio);
// The first block starts at this and doubles up to kBloco: a short result (a look-up's first
// page) then takes a little of the heap, not a block of its own from the system, mapped and
// unmapped again on every opening.
constexpr size_t kPrimeiroBloco = size_t(16) << 10;

// A value's length ahead of its bytes: 7 bits a byte, low bits first, the high bit set
// when another byte follows.
size_t tamanhoComprimento(size_t n)
{
    size_t k = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++k;
    }
    return k;
}

char *poeComprimento(char *out, size_t n)
{
    while (n >= 0x80) {
        *out++ = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

const char *leComprimento(const char *p, size_t &n)
{
    n = 0;
    int desloca = 0;
    unsigned char c;
    do {
        c = static_cast<unsigned char>(*p++);
        n |= size_t(c & 0x7f) << desloca;
        desloca += 7;
    } while (c & 0x80);
    return p;
}

[[noreturn]] void lotado()
{
    throw fb::Error(QStringLiteral("O resultado excede o espaço da lista"));
}

bool isNumber(fb::Type t)
{
    return t == fb::Type::Integer || t == fb::Type::Numeric || t == fb::Type::Double;
}

} // namespace

QorQueryDataSet::QorQueryDataSet(QObject *parent) : TQorDataSet(parent) {}

QorQueryDataSet::~QorQueryDataSet()
{
    endCursor(false);
}

void QorQueryDataSet::endCursor(bool commit) noexcept
{
    if (!m_cursor)
        return;
    if (!m_cursor->dm || !m_cursor->dm->SQLConnection.isAttached()) {
        // the connection went first: only the client library's handles remain, and they
        // are closed with it
        m_cursor.reset();
        return;
    }
    m_cursor->st->close();
    if (!m_cursor->own) {
        // prepared once: the next opening of the same select (the same look-up opened
        // again, a refresh) runs it without preparing it again
        m_cursor->dm->SQLConnection.giveBackReadStatement(std::move(m_cursor->st));
    } else {
        if (commit) {
            try {
                m_cursor->own->commit();
            } catch (const fb::Error &) {
                m_cursor->own->rollback();
            }
        }
        m_cursor->st.reset(); // before its transaction
    }
    m_cursor.reset();
}

std::unique_ptr<QorQueryDataSet::Cursor> QorQueryDataSet::openCursor(bool ownTransaction) const
{
    fb::Attachment &db = fQorDM->SQLConnection;
    auto c = std::make_unique<Cursor>();
    c->dm = fQorDM;
    if (ownTransaction)
        c->own = std::make_unique<fb::Transaction>(db);
    c->st = ownTransaction ? std::make_unique<fb::Statement>(db, *c->own, m_sql) : db.takeReadStatement(m_sql);
    if (!c->st->returnsRows()) {
        if (!ownTransaction)
            db.giveBackReadStatement(std::move(c->st));
        throw fb::Error(QStringLiteral("A instrução não é uma consulta: ") + m_sql);
    }
    if (EsperaAbertura) {
        fb::Statement &st = *c->st;
        EsperaAbertura([&st] {
            st.execute();
            st.fetchAhead();
        });
    } else {
        c->st->execute();
    }
    return c;
}

void QorQueryDataSet::Open()
{
    Close();
    fConexaoPrincipal(); // made again first when its link was lost
    std::unique_ptr<Cursor> c;
    try {
        c = openCursor(false);
    } catch (const fb::Error &e) {
        if (e.gdsCode() == fb::kReadOnlyRefused) {
            c = openCursor(true);
        } else {
            // the link dropped under the read, and the server answers again: once more
            if (!fRefazConexao(e))
                throw;
            c = openCursor(false);
        }
    }

    emit aboutToReset();
    m_cursor = std::move(c);
    m_names.clear();
    m_numbers.clear();
    m_widths.clear();
    for (int i = 0; i < m_cursor->st->columnCount(); ++i) {
        const fb::Column &col = m_cursor->st->column(i);
        m_names << col.name;
        m_numbers << isNumber(col.type);
        int w = 10;
        if (col.type == fb::Type::Text)
            w = col.length;
        else if (col.type == fb::Type::Date)
            w = 10;
        else if (col.type == fb::Type::Timestamp)
            w = 19;
        else if (isNumber(col.type))
            w = 14;
        m_widths << w;
    }
    m_active = true;
    m_eof = false;
    m_rows = 0;
    m_pending = 0;
    m_runKey = QVariant();
    m_tieField = m_tieName.isEmpty() ? -1 : FieldIndex(m_tieName);
    clearRows();
    emit reset();
}

void QorQueryDataSet::Close()
{
    if (!m_active && !m_cursor)
        return;
    emit aboutToReset();
    endCursor(false);
    m_active = false;
    m_eof = true;
    m_rows = 0;
    m_pending = 0;
    clearRows();
    m_names.clear();
    m_numbers.clear();
    m_widths.clear();
    emit reset();
}

void QorQueryDataSet::EndRead()
{
    if (!m_active || m_eof)
        return;
    endCursor(false);
    m_eof = true;
    releaseRun();
}

int QorQueryDataSet::FetchMore(int count)
{
    if (!m_active || m_eof || count <= 0)
        return 0;
    if (!m_cursor || !m_cursor->dm || !m_cursor->dm->SQLConnection.isAttached()) {
        endCursor(false);
        m_eof = true;
        return releaseRun();
    }
    const int fields = FieldCount();
    const int before = m_rows;
    try {
        fb::Statement &st = *m_cursor->st;
        // the page asked for, read in as few hand-overs as may be (on a server)
        st.expectRows(count);
        while (m_rows - before < count) {
            if (!st.fetch()) {
                m_eof = true;
                break;
            }
            if (m_tieField >= 0) {
                QVariant key = st.isNull(m_tieField) ? QVariant() : st.value(m_tieField);
                if (m_pending > 0 && key != m_runKey)
                    releaseRun();
                m_runKey = std::move(key);
            }
            beginRow();
            for (int i = 0; i < fields; ++i)
                appendCell(st, i);
            if (m_tieField >= 0)
                ++m_pending;
            else
                ++m_rows;
        }
    } catch (const fb::Error &e) {
        if (e.gdsCode() == fb::kReadOnlyRefused && !m_cursor->own && m_lugar.empty()) {
            // a selectable procedure that writes is refused at its first row: it runs
            // again in a read-write transaction of its own
            endCursor(false);
            try {
                m_cursor = openCursor(true);
            } catch (const fb::Error &) {
                m_eof = true;
                return 0;
            }
            return FetchMore(count);
        }
        // a broken cursor (or a store that holds no more) ends the result where it broke
        dropRowsFrom(m_rows + m_pending);
        m_eof = true;
        // a lost link is told as every read tells it, once the grid asking for rows is done
        if (e.isConnectionLost())
            QTimer::singleShot(0, QCoreApplication::instance(), [e] { fTrataConexaoPerdida(e); });
    }
    if (m_eof) {
        releaseRun();
        endCursor(true);
        // the result is whole: the room kept for growth goes back
        if (!m_blocos.empty())
            m_blocos.back().shrink_to_fit();
        m_lugar.shrink_to_fit();
    }
    return m_rows - before;
}

int QorQueryDataSet::releaseRun()
{
    const int n = m_pending;
    if (n > 1) {
        // the rows stay where they are in the blocks; only their places in the list swap
        const auto a = m_lugar.begin() + m_rows;
        std::reverse(a, a + n);
    }
    m_rows += n;
    m_pending = 0;
    return n;
}

void QorQueryDataSet::clearRows()
{
    // a large result gives its memory back at once
    std::vector<std::vector<char>>().swap(m_blocos);
    std::vector<quint32>().swap(m_lugar);
}

void QorQueryDataSet::beginRow()
{
    if (m_blocos.empty() || m_blocos.back().size() >= kBloco) {
        if (m_blocos.size() >= kMaxBlocos)
            lotado();
        // a block a row larger than kBloco filled alone keeps no room for growth
        if (!m_blocos.empty() && m_blocos.back().capacity() > kBloco)
            m_blocos.back().shrink_to_fit();
        m_blocos.emplace_back();
        m_blocos.back().reserve(m_blocos.size() == 1 ? kPrimeiroBloco : kBloco);
    }
    m_lugar.push_back(quint32(m_blocos.size() - 1) << kBitsInicio | quint32(m_blocos.back().size()));
}

char *QorQueryDataSet::room(size_t n)
{
    std::vector<char> *b = &m_blocos.back();
    if (b->size() + n > b->capacity() && b->capacity() < kBloco && b->size() + n <= kBloco) {
        // the first block grows towards its full size (rows are found by their place in it,
        // so its bytes may move)
        b->reserve(std::min(kBloco, std::max(2 * b->capacity(), b->size() + n)));
    } else if (b->size() + n > b->capacity()) {
        const size_t start = m_lugar.back() & kMascaraInicio;
        const size_t partial = b->size() - start;
        const size_t cap = std::max(kBloco, 2 * (partial + n));
        if (start == 0) {
            b->reserve(cap); // a row larger than a block grows alone
        } else {
            // the row read so far moves to a new block; the full one keeps its rows
            if (m_blocos.size() >= kMaxBlocos)
                lotado();
            std::vector<char> novo;
            novo.reserve(cap);
            novo.insert(novo.end(), b->begin() + qsizetype(start), b->end());
            b->resize(start);
            m_blocos.push_back(std::move(novo));
            b = &m_blocos.back();
            m_lugar.back() = quint32(m_blocos.size() - 1) << kBitsInicio;
        }
    }
    const size_t at = b->size();
    b->resize(at + n);
    return b->data() + at;
}

void QorQueryDataSet::appendValue(const char *bytes, size_t n)
{
    char *out = poeComprimento(room(tamanhoComprimento(n) + n), n);
    if (n > 0)
        std::memcpy(out, bytes, n);
}

void QorQueryDataSet::appendCell(const fb::Statement &st, int field)
{
    // text columns are kept as the database sent them; the rest in their text forms,
    // which are plain ASCII; NULL as the empty text
    QByteArrayView bytes;
    if (st.textBytes(field, bytes)) {
        appendValue(bytes.data(), size_t(bytes.size()));
    } else if (st.isNull(field)) {
        appendValue(nullptr, 0);
    } else if (st.column(field).type == fb::Type::TextBlob) {
        const QByteArray blob = st.toBytes(field);
        appendValue(blob.constData(), size_t(blob.size()));
    } else if (st.column(field).type == fb::Type::Integer) {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, st.toInt64(field));
        appendValue(digits, size_t(r.ptr - digits));
    } else {
        const QString t = fTextoCampo(st, field);
        const size_t n = size_t(t.size());
        char *out = poeComprimento(room(tamanhoComprimento(n) + n), n);
        for (QChar c : t) {
            const int code = c.unicode() < 0x80 ? int(c.unicode()) : cp1252::codeOf(c);
            *out++ = char(code < 0 ? '?' : code);
        }
    }
}

const char *QorQueryDataSet::rowBytes(int row) const
{
    const quint32 lugar = m_lugar[size_t(row)];
    return m_blocos[lugar >> kBitsInicio].data() + (lugar & kMascaraInicio);
}

void QorQueryDataSet::dropRowsFrom(int row)
{
    // the rows from `row` on were written after every row before it
    if (size_t(row) >= m_lugar.size())
        return;
    const quint32 lugar = m_lugar[size_t(row)];
    m_blocos.resize((lugar >> kBitsInicio) + 1);
    m_blocos.back().resize(lugar & kMascaraInicio);
    m_lugar.resize(size_t(row));
}

void QorQueryDataSet::copyRowsTo(QorQueryDataSet &to, int from, int end) const
{
    const int f = FieldCount();
    for (int r = from; r < end; ++r) {
        const char *inicio = rowBytes(r);
        const char *fim = inicio;
        for (int i = 0; i < f; ++i) {
            size_t n;
            fim = leComprimento(fim, n) + n;
        }
        to.beginRow();
        if (fim > inicio)
            std::memcpy(to.room(size_t(fim - inicio)), inicio, size_t(fim - inicio));
    }
}

std::unique_ptr<QorQueryDataSet> QorQueryDataSet::TakeRest(bool withRowsRead)
{
    if (!m_active || m_eof || !m_cursor)
        return nullptr;
    auto rest = std::make_unique<QorQueryDataSet>();
    rest->m_sql = m_sql;
    rest->m_names = m_names;
    rest->m_numbers = m_numbers;
    rest->m_widths = m_widths;
    rest->m_tieName = m_tieName;
    rest->m_tieField = m_tieField;
    rest->m_cursor = std::move(m_cursor);
    rest->m_active = true;
    rest->m_eof = false;
    if (withRowsRead) {
        copyRowsTo(*rest, 0, m_rows);
        rest->m_rows = m_rows;
    }
    // rows held back as an unfinished run go with the rest
    copyRowsTo(*rest, m_rows, m_rows + m_pending);
    rest->m_pending = m_pending;
    rest->m_runKey = m_runKey;
    dropRowsFrom(m_rows);
    m_pending = 0;
    m_eof = true;
    return rest;
}

bool QorQueryDataSet::PutRow(int row, const QStringList &values, bool replace)
{
    const bool tira = replace && values.isEmpty();
    if (!m_active || m_pending != 0 || row < 0 || row > m_rows || (replace && row == m_rows)
        || (!tira && values.size() != FieldCount()))
        return false;
    emit aboutToReset();
    if (tira) {
        // its bytes stay where they are, unread
        m_lugar.erase(m_lugar.begin() + row);
        --m_rows;
    } else {
        // written after every row read: its place is then moved to where it shows
        beginRow();
        for (const QString &v : values) {
            const size_t n = size_t(v.size());
            char *out = poeComprimento(room(tamanhoComprimento(n) + n), n);
            for (QChar c : v) {
                const int code = c.unicode() < 0x80 ? int(c.unicode()) : cp1252::codeOf(c);
                *out++ = char(code < 0 ? '?' : code);
            }
        }
        const quint32 lugar = m_lugar.back();
        m_lugar.pop_back();
        if (replace) {
            m_lugar[size_t(row)] = lugar;
        } else {
            m_lugar.insert(m_lugar.begin() + row, lugar);
            ++m_rows;
        }
    }
    emit reset();
    return true;
}

int QorQueryDataSet::RecordCount()
{
    while (m_active && !m_eof)
        FetchMore(1000);
    return m_rows;
}

int QorQueryDataSet::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString QorQueryDataSet::FieldName(int field) const
{
    return m_names.value(field);
}

bool QorQueryDataSet::FieldIsNumber(int field) const
{
    return m_numbers.value(field);
}

int QorQueryDataSet::FieldDisplayWidth(int field) const
{
    return m_widths.value(field, 10);
}

QString QorQueryDataSet::FieldText(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0 || field >= FieldCount())
        return QString();
    return FieldTextAt(row, field);
}

QString QorQueryDataSet::FieldTextAt(int row, int field) const
{
    const char *p = rowBytes(row);
    size_t n;
    for (int i = 0; i < field; ++i)
        p = leComprimento(p, n) + n;
    p = leComprimento(p, n);
    return cp1252::decode(p, qsizetype(n));
}

// ---- consultation data set --------------------------------------------------------

QorQueryDataSet &fDataSetConsulta()
{
    static QorQueryDataSet ds;
    return ds;
}

void pAbreConsulta(QWidget *, const QStringList &campos, const QString &complemento)
{
    QorQueryDataSet &ds = fDataSetConsulta();
    ds.Close();
    const QString sql = fSQLMonta(campos, complemento);
    ds.SetCommandText(sql);
    if (fModoDepuracao())
        pMensagemSimples(fFormataSQL(sql));
    try {
        ds.Open();
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro ao Realizar a Consulta: ") + e.message());
        if (fModoDepuracao())
            pMensagemSimples(fFormataSQL(sql));
    }
}

void pAbreConsultaTabela(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro)
{
    QString tail = QStringLiteral(" from ") + tabela;
    if (!filtro.trimmed().isEmpty())
        tail += QStringLiteral(" where ") + filtro;
    pAbreConsulta(form, campos, tail);
}

int fQtdRegistrosConsulta()
{
    return fDataSetConsulta().RecordCount();
}
