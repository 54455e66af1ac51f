/*
 * Compiles filter and sort texts, and tests or orders cells by them, either in memory or, for
 * filters, as SQL. Lexer cuts the text into tokens, CFilterParser builds a tree of nodes from
 * them, and CFilterExpr walks that tree in Eval or writes it as a WHERE clause in ToSql. Both
 * routes have to select the same rows, so a leaf that SQL would compare differently is handed back
 * to the library by its node index. The bytes of texts and blobs lie in a CellArena and cells
 * point at them, so the arena must outlive its cells.
 */
#include "ledgerwell/engine/Filter.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace ledgerwell::detail {

namespace {

// Nesting beyond this is refused rather than recursed into.
constexpr int kMaxDepth = 64;

// Bad stands for an unknown character or an unclosed quote or bracket. No rule of either grammar
// accepts it, so the whole text is refused.
enum class Tok : uint8_t
{
    End,
    LParen,
    RParen,
    Eq,
    Ne,
    Name,
    Text,
    Number,
    Comma,
    Bad
};

// The text is filled only for names, quoted texts and numbers.
struct Token
{
    Tok kind = Tok::End;
    QString text;
};

class Lexer
{
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    Token Next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        if (m_i >= m_s.size())
            return {Tok::End, {}};
        const QChar c = m_s[m_i];
        if (c == u'(') {
            ++m_i;
            return {Tok::LParen, {}};
        }
        if (c == u')') {
            ++m_i;
            return {Tok::RParen, {}};
        }
        if (c == u',') {
            ++m_i;
            return {Tok::Comma, {}};
        }
        if (c == u'=') {
            ++m_i;
            return {Tok::Eq, {}};
        }
        if (c == u'<' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'>') {
            m_i += 2;
            return {Tok::Ne, {}};
        }
        if (c == u'\'')
            return Quoted();
        // A sign is part of the number, as the grammar has no arithmetic. The scan takes any run
        // of digits and dots, so 1.2.3 is one Number token, which ParseNumber then refuses.
        if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && m_i + 1 < m_s.size() &&
                            (m_s[m_i + 1].isDigit() || m_s[m_i + 1] == u'.'))) {
            const qsizetype start = m_i++;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
                ++m_i;
            return {Tok::Number, m_s.mid(start, m_i - start)};
        }
        // Dots may follow the first character, so Item.Code is a single name.
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_i++;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_' || m_s[m_i] == u'.'))
                ++m_i;
            return {Tok::Name, m_s.mid(start, m_i - start)};
        }
        if (c == u'[') {
            // A bracketed column name.
            const qsizetype end = m_s.indexOf(u']', m_i + 1);
            if (end < 0)
                return {Tok::Bad, {}};
            // Everything between the brackets counts, blanks included: [Item No] gives the name
            // "Item No". There is no escape for a closing bracket.
            QString name = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return {Tok::Name, name};
        }
        return {Tok::Bad, {}};
    }

private:
    Token Quoted()
    {
        QString out;
        ++m_i;
        while (m_i < m_s.size()) {
            if (m_s[m_i] == u'\'') {
                // Two quotes in a row stand for one, so 'it''s' gives it's; a single quote ends
                // the text. Reaching the end without one gives Bad.
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                    out += u'\'';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return {Tok::Text, out};
            }
            out += m_s[m_i++];
        }
        return {Tok::Bad, {}};
    }

    // Held by reference, so the text must outlive the lexer. It does in both uses, since Compile
    // and CompileSort finish with the lexer before they return.
    const QString& m_s;
    qsizetype m_i = 0;
};

bool IsKeyword(const Token& t, const char* word)
{
    return t.kind == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Fills only the output that fits the kind, so callers must look at isInteger before reading a
// number. On false the outputs keep their values.
bool CellNumber(const Cell& c, bool* isInteger, qint64* integer, double* real)
{
    if (c.kind == Cell::Int) {
        *isInteger = true;
        *integer = c.i;
        return true;
    }
    if (c.kind == Cell::Real) {
        *isInteger = false;
        *real = c.d;
        return true;
    }
    return false;
}

int FoldAscii(unsigned char c)
{
    return c + ((c >= 'A' && c <= 'Z') ? 32 : 0);
}

// Lower-cases eight ASCII bytes at once: 0x20 added to each byte from 'A' to 'Z'.
quint64 FoldWord(quint64 x)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    // The first sum sets a byte's top bit from 'A' upwards, the second from '[' upwards, so only
    // 'A' to 'Z' keep it. For 'M', 0x4D + 0x3F = 0x8C has the bit and 0x4D + 0x25 = 0x72 has not;
    // 0x80 shifted right by 2 is 0x20, and 0x6D is 'm'. Bytes must be below 0x80, or a sum would
    // carry into the next byte.
    const quint64 upper = (x + kOnes * (0x80 - 'A')) & ~(x + kOnes * (0x80 - 'Z' - 1)) & (kOnes * 0x80);
    return x | (upper >> 2);
}

// Compares two texts ignoring letter case; ASCII texts without decoding them.
int CompareText(const char* a, qsizetype an, bool aAscii, const char* b, qsizetype bn, bool bAscii)
{
    if (aAscii && bAscii) {
        const qsizetype n = qMin(an, bn);
        qsizetype k = 0;
        // Eight bytes a step up to the word that differs; the bytes then tell which is first.
        for (; k + 8 <= n; k += 8) {
            quint64 x, y;
            // memcpy reads eight bytes from any address, where a cast pointer would need
            // alignment.
            std::memcpy(&x, a + k, 8);
            std::memcpy(&y, b + k, 8);
            if (x != y && FoldWord(x) != FoldWord(y))
                break;
        }
        for (; k < n; ++k) {
            const int x = FoldAscii(static_cast<unsigned char>(a[k]));
            const int y = FoldAscii(static_cast<unsigned char>(b[k]));
            if (x != y)
                return x < y ? -1 : 1;
        }
        // When the common part is equal, the shorter text comes first: "ab" before "ABC".
        return an == bn ? 0 : (an < bn ? -1 : 1);
    }
    // One text beyond ASCII is enough to send both through decoding, since a letter beyond ASCII
    // can fold to an ASCII one.
    return QString::fromUtf8(a, an).compare(QString::fromUtf8(b, bn), Qt::CaseInsensitive);
}

int CompareNumbers(bool aInt, qint64 ai, double ad, bool bInt, qint64 bi, double bd)
{
    if (aInt && bInt)
        return ai < bi ? -1 : (ai > bi ? 1 : 0);
    // Two integers compare exactly above; a mixed pair compares as doubles, where integers beyond
    // 2^53 can lose their last digits. LeafSql has to copy this rounding.
    const double x = aInt ? double(ai) : ad;
    const double y = bInt ? double(bi) : bd;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// One mode for the whole process, atomic so that one thread can change it while another reads it.
std::atomic<FilterPushDown> g_pushDown{FilterPushDown::Sql};

} // namespace

bool HasWideTwin(char c)
{
    // U+017F (long s) folds to 's' and U+212A (Kelvin sign) to 'k'; no other letter beyond
    // ASCII folds into ASCII.
    return c == 's' || c == 'S' || c == 'k' || c == 'K';
}

bool IsAscii(const char* p, qsizetype n)
{
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 word;
        std::memcpy(&word, p + k, 8);
        // Every byte of a multi-byte UTF-8 character has its top bit set, so one mask tests eight
        // bytes at once.
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80)
            return false;
    return true;
}

void SetFilterPushDown(FilterPushDown mode)
{
    g_pushDown = mode;
}

FilterPushDown GetFilterPushDown()
{
    return g_pushDown;
}

char* CellArena::Take(size_t size)
{
    if (size > m_left) {
        // Blocks grow with the table, so that small tables stay small and big ones need few blocks.
        constexpr size_t kFirstBlock = 1024, kLargestBlock = size_t(1) << 20;
        m_blockSize = m_blockSize == 0 ? kFirstBlock : qMin(m_blockSize * 2, kLargestBlock);
        // A request larger than the planned size gets a block that fits it: if the first request
        // is 5000 bytes, the block is made for 5000 while m_blockSize stays 1024, and the next one
        // is planned at 2048. What was left of the previous block is not used again.
        m_blocks.emplace_back(qMax(m_blockSize, size));
        m_next = static_cast<char*>(m_blocks.back().Data());
        m_left = m_blocks.back().Size();
    }
    // Pieces lie back to back without alignment, which suits only raw bytes such as texts and
    // blobs.
    char* out = m_next;
    m_next += size;
    m_left -= size;
    return out;
}

Cell CellArena::AddText(const char* utf8, qsizetype size)
{
    Cell c;
    c.kind = Cell::Text;
    // The size is kept in 32 bits, so one value must stay below 4 GiB.
    c.size = uint32_t(size);
    // Worked out once on storing, so that later comparisons can pick the fast path without
    // scanning the bytes.
    c.ascii = IsAscii(utf8, size);
    static const char kEmpty[1] = {0};
    if (size == 0) {
        c.bytes = kEmpty; // an empty text stays a text, never a null one
        return c;
    }
    char* to = Take(size_t(size));
    std::memcpy(to, utf8, size_t(size));
    c.bytes = to;
    return c;
}

Cell CellArena::AddBlob(const char* bytes, qsizetype size)
{
    // Stored just like a text with only the kind changed, so an empty blob also stays distinct
    // from null.
    Cell c = AddText(bytes, size);
    c.kind = Cell::Blob;
    return c;
}

Cell CellArena::Add(const QVariant& value)
{
    Cell c;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        c.kind = Cell::Int;
        c.i = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        c.kind = Cell::Real;
        c.d = value.toDouble();
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        c = AddBlob(b.constData(), b.size());
        break;
    }
    // Other types are stored as their string form. One that cannot be turned into a string gives
    // an empty text.
    default:
        if (!value.isNull()) {
            const QByteArray t = value.toString().toUtf8();
            c = AddText(t.constData(), t.size());
        }
        break;
    }
    return c;
}

QVariant CellArena::Value(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Int:
        // Integers come back as qlonglong whatever type went into Add: a Bool true returns as the
        // number 1.
        return QVariant(qlonglong(c.i));
    case Cell::Real:
        return QVariant(c.d);
    case Cell::Text:
        return QVariant(QString::fromUtf8(Bytes(c), c.size));
    case Cell::Blob:
        return QVariant(QByteArray(Bytes(c), c.size));
    default:
        return QVariant();
    }
}

// Both buffers must hold n bytes of pure ASCII. Only one length is passed, so the caller has to
// compare the sizes first.
bool EqualAsciiIgnoringCase(const char* a, const char* b, qsizetype n)
{
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 x, y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y && FoldWord(x) != FoldWord(y))
            return false;
    }
    for (; k < n; ++k)
        if (FoldAscii(static_cast<unsigned char>(a[k])) != FoldAscii(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

// The counterpart of Lexer's Quoted: it doubles the inner quotes but leaves the outer pair to the
// caller.
QString FilterQuote(const QString& value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return v;
}

bool ParseNumber(const QString& text, bool* isInteger, qint64* integer, double* real)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint64 i = t.toLongLong(&ok);
    if (ok) {
        *isInteger = true;
        *integer = i;
        return true;
    }
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d)) {
        *isInteger = false;
        *real = d;
        return true;
    }
    return false;
}

class CFilterParser
{
public:
    CFilterParser(const QString& text, const ColumnLookup& lookup, const std::vector<ColumnKind>& kinds,
                  CFilterExpr& out)
        : m_lex(text), m_lookup(lookup), m_kinds(kinds), m_out(out)
    {
        // The parser looks one token ahead: m_tok is the next token not yet used, and each rule
        // leaves it just behind what it has read.
        m_tok = m_lex.Next();
    }

    bool Run()
    {
        m_out.m_root = Or(0);
        // The text must be used up as well: "A = 1 B = 2" yields a valid root for A = 1 but is
        // refused because B remains.
        return m_out.m_root >= 0 && m_tok.kind == Tok::End;
    }

private:
    void Advance() { m_tok = m_lex.Next(); }

    int Add(CFilterExpr::Node n)
    {
        // Nodes refer to each other by index, because the vector may move them as it grows.
        // Children are added before their parent, so the root is the last node.
        m_out.m_nodes.push_back(std::move(n));
        return int(m_out.m_nodes.size()) - 1;
    }

    // OR of AND groups; AND binds first.
    int Or(int depth) { return Binary(depth, CFilterExpr::Op::Or); }

    int Binary(int depth, CFilterExpr::Op op)
    {
        const char* word = op == CFilterExpr::Op::Or ? "OR" : "AND";
        // One function serves both levels: the operands of OR are AND chains, and those of AND are
        // primaries. "A = 1 OR B = 2 AND C = 3" thus becomes Or(A, And(B, C)). Equal operators
        // group to the left, and -1 from an operand ends the parse.
        auto operand = [&] {
            return op == CFilterExpr::Op::Or ? Binary(depth, CFilterExpr::Op::And) : Primary(depth);
        };
        int left = operand();
        while (left >= 0 && IsKeyword(m_tok, word)) {
            Advance();
            const int right = operand();
            if (right < 0)
                return -1;
            CFilterExpr::Node n;
            n.op = op;
            n.left = left;
            n.right = right;
            left = Add(n);
        }
        return left;
    }

    int Primary(int depth)
    {
        // Depth grows only with parentheses, so long AND or OR chains do not count: 64 nested
        // pairs pass and 65 are refused.
        if (depth > kMaxDepth)
            return -1;
        if (m_tok.kind == Tok::LParen) {
            Advance();
            const int inner = Or(depth + 1);
            if (inner < 0 || m_tok.kind != Tok::RParen)
                return -1;
            Advance();
            return inner;
        }
        // Bracketed names arrive as Name tokens too, so AND and OR are refused as column names
        // even in brackets.
        if (m_tok.kind != Tok::Name || IsKeyword(m_tok, "AND") || IsKeyword(m_tok, "OR"))
            return -1;
        const int column = m_lookup(m_tok.text);
        if (column < 0)
            return -1;
        Advance();
        CFilterExpr::Node n;
        n.op = CFilterExpr::Op::Eq;
        if (m_tok.kind == Tok::Ne)
            n.op = CFilterExpr::Op::Ne;
        else if (m_tok.kind != Tok::Eq)
            return -1;
        Advance();
        n.column = column;
        if (m_tok.kind == Tok::Text || m_tok.kind == Tok::Number) {
            n.text = m_tok.text;
            n.utf8 = n.text.toUtf8();
            n.ascii = IsAscii(n.utf8.constData(), n.utf8.size());
            // A quoted text that reads as a number keeps both forms, because the kind of each cell
            // is known only when it is compared.
            n.hasNumber = ParseNumber(n.text, &n.isInteger, &n.integer, &n.real);
            if (m_tok.kind == Tok::Number && !n.hasNumber)
                return -1;
        } else {
            return -1;
        }
        // A numeric column cannot be compared with a text that is no number.
        if (size_t(column) < m_kinds.size() && m_kinds[column] == ColumnKind::Numeric && !n.hasNumber)
            return -1;
        Advance();
        return Add(n);
    }

    Lexer m_lex;
    Token m_tok;
    const ColumnLookup& m_lookup;
    const std::vector<ColumnKind>& m_kinds;
    CFilterExpr& m_out;
};

std::optional<CFilterExpr> CFilterExpr::Compile(const QString& text, const ColumnLookup& lookup,
                                                const std::vector<ColumnKind>& kinds)
{
    CFilterExpr expr;
    CFilterParser parser(text, lookup, kinds, expr);
    if (!parser.Run())
        return std::nullopt;
    return expr;
}

bool CFilterExpr::Equal(const Cell& cell, const CellArena& arena, const Node& lit, bool* comparable)
{
    *comparable = true;
    bool isInt = false;
    qint64 i = 0;
    double d = 0;
    // The kind of the cell decides how the literal is read: Code = '007' matches the integer 7 by
    // value, but not the text "7".
    if (CellNumber(cell, &isInt, &i, &d)) {
        if (!lit.hasNumber) {
            *comparable = false;
            return false;
        }
        return CompareNumbers(isInt, i, d, lit.isInteger, lit.integer, lit.real) == 0;
    }
    // Folding ASCII never changes the length, so texts of different sizes differ without a look at
    // their bytes.
    if (cell.kind == Cell::Text && cell.ascii && lit.ascii)
        return qsizetype(cell.size) == lit.utf8.size() &&
               EqualAsciiIgnoringCase(arena.Bytes(cell), lit.utf8.constData(), lit.utf8.size());
    if (cell.kind == Cell::Text)
        return CompareText(arena.Bytes(cell), cell.size, cell.ascii, lit.utf8.constData(), lit.utf8.size(),
                           lit.ascii) == 0;
    *comparable = false; // an empty cell matches neither = nor <>
    // Blobs end here as well as nulls.
    return false;
}

bool CFilterExpr::LeafMatches(const Node& n, const Cell& cell, const CellArena& arena) const
{
    bool comparable = false;
    const bool eq = Equal(cell, arena, n, &comparable);
    // Tested before the operator, since negating a false Equal would let <> select cells that
    // cannot be compared: a number cell fails both = 'abc' and <> 'abc'.
    if (!comparable)
        return false;
    return n.op == Op::Eq ? eq : !eq;
}

bool CFilterExpr::Eval(int index, const Cell* cells, const CellArena& arena) const
{
    const Node& n = m_nodes[size_t(index)];
    switch (n.op) {
    case Op::And:
        return Eval(n.left, cells, arena) && Eval(n.right, cells, arena);
    case Op::Or:
        return Eval(n.left, cells, arena) || Eval(n.right, cells, arena);
    case Op::Eq:
    case Op::Ne:
        // The cells must be laid out by the column numbers that the lookup returned at compile
        // time.
        return LeafMatches(n, cells[n.column], arena);
    }
    return false;
}

bool CFilterExpr::MatchesLeaf(int node, const Cell& cell) const
{
    // The index arrives from outside the tree, such as the one LeafSql writes into SQL text, so
    // one out of range or naming an AND or OR node gives false.
    if (node < 0 || size_t(node) >= m_nodes.size())
        return false;
    const Node& n = m_nodes[size_t(node)];
    if (n.op != Op::Eq && n.op != Op::Ne)
        return false;
    static const CellArena noArena; // the cell's bytes are the caller's
    return LeafMatches(n, cell, noArena);
}

QString CFilterExpr::LeafSql(int index, const QString& column, bool callbackOnly, SqlFilter& out) const
{
    const Node& n = m_nodes[size_t(index)];
    // Returns the number of the value just added. ToSql has already taken ?1, so the first literal
    // becomes ?2.
    const auto bind = [&out](SqlFilter::Value v) {
        out.values.push_back(std::move(v));
        return QStringLiteral("?%1").arg(out.values.size());
    };
    // SQL folds the case of ASCII letters only: a literal beyond ASCII, or with a letter that
    // a letter beyond ASCII equals, is compared by the library.
    bool exact = !callbackOnly && n.ascii;
    // "Disk" has an s and a k and goes to the library, because NOCASE would miss a cell spelled
    // with the Kelvin sign; "Code" stays in SQL.
    for (qsizetype k = 0; exact && k < n.utf8.size(); ++k)
        exact = !HasWideTwin(n.utf8[k]);
    if (!exact)
        return QStringLiteral("ledgerwell_leaf(?1, %1, +%2)").arg(index).arg(column);
    // "+" takes the column's affinity away, so that no value is converted before it is
    // compared. A comparison may give NULL for false: with AND and OR alone (no NOT) the
    // WHERE clause selects the same rows.
    const QString text = bind({SqlFilter::Value::Text, 0, 0, n.utf8});
    constexpr qint64 kExactInDouble = qint64(1) << 53;
    if (n.op == Op::Eq && (!n.hasNumber || (n.isInteger && qAbs(n.integer) <= kExactInDouble))) {
        // A text equals the literal's text; a number (of any storage class but text) its
        // value, which SQL compares with reals as exactly as the filter does up to 2^53.
        const QString textCase = QStringLiteral("+%1 = %2 COLLATE NOCASE").arg(column, text);
        if (!n.hasNumber)
            return textCase;
        // Code = 12 gives two tests joined by OR, one against the text "12" and one against the
        // integer 12, so both kinds of cell are found without asking for typeof.
        return QStringLiteral("(%1 OR +%2 = %3)")
            .arg(textCase, column, bind({SqlFilter::Value::Integer, n.integer, 0, {}}));
    }
    // Otherwise each kind of value as Equal compares it.
    const QString op = n.op == Op::Eq ? QStringLiteral("=") : QStringLiteral("<>");
    // The 0 stays when the literal is no number: number cells then cannot be compared, and they
    // must fail <> as well as =.
    QString integerCase = QStringLiteral("0"), realCase = QStringLiteral("0");
    if (n.hasNumber) {
        const double real = n.isInteger ? double(n.integer) : n.real;
        const QString asReal = bind({SqlFilter::Value::Real, 0, real, {}});
        realCase = QStringLiteral("+%1 %2 %3").arg(column, op, asReal);
        // SQLite compares an integer with a real exactly, while CompareNumbers turns both into
        // doubles. For a real literal the integer cell is therefore cast first, and for real cells
        // an integer literal is bound as a double.
        integerCase =
            n.isInteger
                ? QStringLiteral("+%1 %2 %3").arg(column, op, bind({SqlFilter::Value::Integer, n.integer, 0, {}}))
                : QStringLiteral("CAST(%1 AS REAL) %2 %3").arg(column, op, asReal);
    }
    // ELSE 0 leaves out nulls and blobs, just as Equal does.
    return QStringLiteral("CASE typeof(%1) WHEN 'text' THEN +%1 %2 %3 COLLATE NOCASE WHEN 'integer' THEN %4 "
                          "WHEN 'real' THEN %5 ELSE 0 END")
        .arg(column, op, text, integerCase, realCase);
}

QString CFilterExpr::NodeSql(int index, const QStringList& columns, bool callbackOnly, SqlFilter& out) const
{
    const Node& n = m_nodes[size_t(index)];
    // The parentheses keep the grouping of the tree: Or(A, And(B, C)) becomes (A OR (B AND C)).
    // C++ does not fix which side is written first, and the numbered parameters make that
    // harmless.
    if (n.op == Op::And || n.op == Op::Or)
        return QStringLiteral("(%1 %2 %3)")
            .arg(NodeSql(n.left, columns, callbackOnly, out),
                 n.op == Op::And ? QStringLiteral("AND") : QStringLiteral("OR"),
                 NodeSql(n.right, columns, callbackOnly, out));
    return LeafSql(index, columns[n.column], callbackOnly, out);
}

SqlFilter CFilterExpr::ToSql(const QStringList& quotedColumns, bool callbackOnly) const
{
    SqlFilter out;
    // Reserved even when no leaf calls back, so the numbering is the same for every filter.
    out.values.push_back({SqlFilter::Value::Expression, 0, 0, {}}); // ?1, for the call backs
    // Without a root the clause selects nothing, in line with Matches.
    out.where = m_root < 0 ? QStringLiteral("0") : NodeSql(m_root, quotedColumns, callbackOnly, out);
    return out;
}

bool CFilterExpr::Matches(const Cell* cells, const CellArena& arena) const
{
    return m_root >= 0 && Eval(m_root, cells, arena);
}

std::optional<std::vector<SortKey>> CompileSort(const QString& text, const ColumnLookup& lookup)
{
    // An empty text gives an empty list of keys, which differs from nullopt, the sign of a text
    // that does not parse.
    std::vector<SortKey> keys;
    Lexer lex(text);
    Token t = lex.Next();
    while (t.kind != Tok::End) {
        if (t.kind != Tok::Name)
            return std::nullopt;
        const int column = lookup(t.text);
        if (column < 0)
            return std::nullopt;
        SortKey key{column, false};
        t = lex.Next();
        // The direction is optional and ascending by default: "Name DESC, Code" gives Name
        // descending and Code ascending.
        if (IsKeyword(t, "ASC") || IsKeyword(t, "DESC")) {
            key.descending = IsKeyword(t, "DESC");
            t = lex.Next();
        }
        keys.push_back(key);
        if (t.kind == Tok::Comma) {
            t = lex.Next();
            // A comma promises another key, so one at the end makes the text invalid.
            if (t.kind == Tok::End)
                return std::nullopt;
        } else if (t.kind != Tok::End) {
            return std::nullopt;
        }
    }
    return keys;
}

// Prepares a text for repeated sorting: CompareCells can compare two such keys plainly, without
// decoding and folding them for every pair.
QString FoldedKey(const char* utf8, qsizetype size)
{
    const QString text = QString::fromUtf8(utf8, size);
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A letter beyond U+FFFF takes two UTF-16 units that have no case of their own, so the
        // pair is joined before folding. An unpaired half goes through as a single unit.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            key += QChar(QChar::highSurrogate(c));
            key += QChar(QChar::lowSurrogate(c));
        } else {
            key += QChar(char16_t(c));
        }
    }
    return key;
}

int CompareCells(const Cell& a, const Cell& b, const CellArena& arena, const QString* aKey,
                 const QString* bKey)
{
    const bool an = a.kind == Cell::Null, bn = b.kind == Cell::Null;
    // Nulls come first and equal each other.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    bool ai = false, bi = false;
    qint64 aiv = 0, biv = 0;
    double adv = 0, bdv = 0;
    const bool anum = CellNumber(a, &ai, &aiv, &adv);
    const bool bnum = CellNumber(b, &bi, &biv, &bdv);
    if (anum && bnum)
        return CompareNumbers(ai, aiv, adv, bi, biv, bdv);
    // Numbers sort before texts and blobs, so 10 comes before "1".
    if (anum != bnum)
        return anum ? -1 : 1;
    // Keys are optional, and two ASCII cells do without them because CompareText compares their
    // bytes directly.
    if (aKey && bKey && !(a.ascii && b.ascii))
        return aKey->compare(*bKey);
    return CompareText(arena.Bytes(a), a.size, a.ascii, arena.Bytes(b), b.size, b.ascii);
}

} // namespace ledgerwell::detail
