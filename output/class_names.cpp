#include "output/class_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "model/codepage.h"
#include "model/file_io.h"

std::string ClassNamesText(const CTavDoc& doc)
{
    std::string out;
    for (const CClass* c : doc.GetClasses()) {
        if (!c)
            continue;
        out += c->GetName();
        out += "\r\n";
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r)
                for (const CAttribute* a : r->GetAttributes())
                    if (a) {
                        out += '\t';
                        out += a->DisplayText();
                        out += "\r\n";
                    }
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r)
                for (const CProtocol* p : r->GetProtocols())
                    if (p) {
                        out += '\t';
                        out += p->SignatureText();
                        out += "\r\n";
                    }
    }
    return out;
}

CFileError ExportClassNames(const CTavDoc& doc, const std::string& path)
{
    std::string text;
    try {
        text = ClassNamesText(doc);
    } catch (const std::bad_alloc&) {
        return CFileError{CFileError::other, false, FileTitle(path)};
    }
    return WriteFileAtomically(path, text);
}

std::string ClassNameFileMessage(const CFileError& e)
{
    if (e.m_cause != CFileError::other)
        return e.Message();
    CFileError missing = e;
    missing.m_cause = CFileError::fileNotFound;
    return missing.Message();
}

namespace {

enum class DecodeResult { ok, invalid, unencodable };

// Windows-1252 for one line of UTF-8. A line that is not UTF-8 at all is
// told apart from one that is but holds a character the code page lacks.
DecodeResult Utf8ToAnsi(std::string_view in, std::string& out)
{
    out.clear();
    bool unencodable = false;
    for (size_t i = 0; i < in.size();) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        char32_t ch = 0;
        size_t more = 0;
        if (lead < 0x80) {
            ch = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            ch = lead & 0x1F;
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            ch = lead & 0x0F;
            more = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            ch = lead & 0x07;
            more = 3;
        } else {
            return DecodeResult::invalid;
        }
        if (in.size() - i - 1 < more)
            return DecodeResult::invalid;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(in[i + k]);
            if ((next & 0xC0) != 0x80)
                return DecodeResult::invalid;
            ch = (ch << 6) | (next & 0x3F);
        }
        // Over-long forms, surrogates and values past the last character.
        if ((more == 2 && ch < 0x800) || (more == 3 && (ch < 0x10000 || ch > 0x10FFFF)) ||
            (ch >= 0xD800 && ch <= 0xDFFF))
            return DecodeResult::invalid;
        const int byte = AnsiOfUnicode(ch);
        if (byte < 0)
            unencodable = true;
        else
            out += static_cast<char>(byte);
        i += more + 1;
    }
    return unencodable ? DecodeResult::unencodable : DecodeResult::ok;
}

bool UsableName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxImportedNameLength)
        return false;
    for (unsigned char ch : name)
        if ((ch < 0x20 && ch != '\t') || ch == 0x7F)
            return false;
    return true;
}

}  // namespace

void CNamesEncodingScan::Feed(std::string_view bytes)
{
    static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (m_seen < 3 && b != kBom[m_seen])
            m_bom = false;
        ++m_seen;
        if (!m_valid) {
            if (m_seen >= 3)
                return;  // nothing more can change the answer
            continue;
        }
        if (m_pending > 0) {
            if (b < m_low || b > m_high) {
                m_valid = false;
                continue;
            }
            m_low = 0x80;
            m_high = 0xBF;
            if (--m_pending == 0)
                m_multiByte = true;
            continue;
        }
        if (b < 0x80)
            continue;
        // The second byte's range excludes over-long forms, surrogates and
        // values past U+10FFFF, as Utf8ToAnsi does.
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_pending = 2;
            if (b == 0xE0)
                m_low = 0xA0;
            else if (b == 0xED)
                m_high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_pending = 3;
            if (b == 0xF0)
                m_low = 0x90;
            else if (b == 0xF4)
                m_high = 0x8F;
        } else {
            m_valid = false;
        }
    }
}

CNamesEncoding CNamesEncodingScan::Result() const
{
    if (m_bom && m_seen >= 3)
        return CNamesEncoding::utf8;
    return m_valid && m_pending == 0 && m_multiByte ? CNamesEncoding::utf8 : CNamesEncoding::ansi;
}

CNamesEncoding DetectNamesEncoding(std::string_view bytes)
{
    CNamesEncodingScan scan;
    scan.Feed(bytes);
    return scan.Result();
}

CClassNameImporter::CClassNameImporter(CTavDoc& doc, CNamesEncoding encoding) : m_doc(doc), m_encoding(encoding)
{
    // The classes that fit; the first class also brings its kind's description.
    m_room = doc.RecordRoom();
    if (doc.GetClasses().IsEmpty() && m_room > 0)
        --m_room;
    m_result.room = m_room;
    // FindClass walks the whole list; a file of a million repeated names
    // must not walk it a million times.
    for (const CClass* c : doc.GetClasses())
        if (c)
            m_names.insert(c->GetName());
}

void CClassNameImporter::Feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        size_t lf = bytes.find('\n');
        std::string_view piece = bytes.substr(0, lf);
        // Keep one byte beyond the longest usable name (plus a CR), so an
        // over-long line is known as such without being held whole. In
        // UTF-8 a Windows-1252 character takes up to three bytes, and the
        // first line may start with the three of the byte-order mark.
        const size_t longest =
            m_encoding == CNamesEncoding::utf8 ? 3 * kMaxImportedNameLength + 3 : kMaxImportedNameLength;
        const size_t keep = longest + 2;
        if (m_line.size() < keep)
            m_line.append(piece.substr(0, keep - m_line.size()));
        if (m_line.size() >= keep)
            m_overlong = true;
        if (lf == std::string_view::npos)
            return;
        EndLine();
        bytes.remove_prefix(lf + 1);
    }
}

void CClassNameImporter::EndLine()
{
    if (!m_overlong && !m_line.empty() && m_line.back() == '\r')
        m_line.pop_back();
    if (m_firstLine && m_encoding == CNamesEncoding::utf8 && m_line.starts_with("\xEF\xBB\xBF"))
        m_line.erase(0, 3);
    m_firstLine = false;
    if (m_overlong) {
        ++m_result.unusable;
    } else if (!m_line.empty()) {
        const std::string* name = &m_line;
        std::string decoded;
        if (m_encoding == CNamesEncoding::utf8) {
            switch (Utf8ToAnsi(m_line, decoded)) {
            case DecodeResult::ok:
                name = &decoded;
                break;
            case DecodeResult::invalid:
                name = nullptr;
                ++m_result.unusable;
                break;
            case DecodeResult::unencodable:
                name = nullptr;
                ++m_result.unencodable;
                break;
            }
        }
        if (name) {
            if (UsableName(*name))
                AddClass(*name);
            else
                ++m_result.unusable;
        }
    }
    m_line.clear();
    m_overlong = false;
}

void CClassNameImporter::AddClass(const std::string& name)
{
    if (m_result.limitReached || m_names.count(name))
        return;
    if (m_pending.size() >= m_room) {
        m_result.limitReached = true;
        return;
    }
    m_pending.push_back(name);
    m_names.insert(name);
}

CImportResult CClassNameImporter::Finish()
{
    if (!m_line.empty() || m_overlong)
        EndLine();
    CSubsystem* top = m_doc.GetTopLevel();
    if (m_result.limitReached || !top) {
        Abandon();
        return m_result;
    }
    // The names are distinct, so the order they go in does not show; in
    // name order each goes in right after the one before.
    std::sort(m_pending.begin(), m_pending.end());
    for (const std::string& name : m_pending) {
        auto c = std::make_unique<CClass>();
        c->SetName(name);
        c->SetDocument(&m_doc);
        top->AddClass(c.get());
        m_doc.AddClass(c.release());
    }
    m_result.added = m_pending.size();
    if (m_result.added)
        m_doc.SetModifiedFlag(true);
    Abandon();
    return m_result;
}

void CClassNameImporter::Abandon()
{
    m_pending.clear();
    m_names.clear();
}

CImportResult ImportClassNames(CTavDoc& doc, std::string_view bytes)
{
    CClassNameImporter importer(doc, DetectNamesEncoding(bytes));
    importer.Feed(bytes);
    return importer.Finish();
}

CFileError ImportClassNamesFromFile(CTavDoc& doc, const std::string& path, CImportResult& result)
{
    result = {};
    auto fail = [&](int err) { return CFileError{LoadErrorCause(err), true, FileTitle(path)}; };
    // Non-blocking, so that a named pipe given as the names file cannot hang
    // the open; a regular file reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    // A device or a pipe could go on for ever; a file far beyond anything a
    // design can take is refused like a design file of that size.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return CFileError{CFileError::ioError, true, FileTitle(path)};
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
    if (!file) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxNamesFileSize)
        return CFileError{CFileError::badFormat, true, FileTitle(path)};
    // Whether the file is UTF-8 shows only once all of it has been seen, so
    // it is read once to decide and once more to import.
    std::unique_ptr<char[]> buffer(new char[1 << 16]);
    auto readAll = [&](auto&& feed) -> int {
        for (;;) {
            size_t n = std::fread(buffer.get(), 1, 1 << 16, file.get());
            feed(std::string_view(buffer.get(), n));
            if (n < (1 << 16))
                return std::ferror(file.get()) ? (errno ? errno : EIO) : 0;
        }
    };
    CNamesEncodingScan scan;
    if (int err = readAll([&](std::string_view bytes) { scan.Feed(bytes); }))
        return fail(err);
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return fail(errno);
    CClassNameImporter importer(doc, scan.Result());
    if (int err = readAll([&](std::string_view bytes) { importer.Feed(bytes); })) {
        importer.Abandon();
        return fail(err);
    }
    result = importer.Finish();
    return {};
}
