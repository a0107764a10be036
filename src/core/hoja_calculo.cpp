#include "core/hoja_calculo.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/base_datos.h"
#include "data/escritorio.h"
#include "data/ficheros.h"
#include "data/rutas.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTableView>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velmora {

namespace {

// The longest text a cell takes.
constexpr int kMaxTexto = 32767;

// The sheet of the workbook written at `fichero`, read back: the member
// "xl/worksheets/sheet1.xml" of the zip found through its central directory, inflated
// as it is read (a few buffers, whatever its length), its checksum and length as the
// directory states them, its end the document's end, and its rows counted. False when
// any of it is missing or differs.
bool hoja_entera(const QString& fichero, qint64 filas)
{
    acceso_disco("lectura", fichero);
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const auto u16 = [](const char* p) { return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8; };
    const auto u32 = [&](const char* p) { return u16(p) | u16(p + 2) << 16; };
    // The end of the central directory: 22 bytes, then a comment of up to 64 KB.
    const qint64 largo = f.size();
    const qint64 desde_fin = std::min<qint64>(largo, 22 + 0xffff);
    if (desde_fin < 22 || !f.seek(largo - desde_fin)) return false;
    const QByteArray cola = f.read(desde_fin);
    qsizetype fin = -1;
    for (qsizetype i = cola.size() - 22; i >= 0 && fin < 0; --i)
        if (u32(cola.constData() + i) == 0x06054b50) fin = i;
    if (fin < 0) return false;
    const quint32 largo_directorio = u32(cola.constData() + fin + 12);
    const quint32 inicio_directorio = u32(cola.constData() + fin + 16);
    if (qint64(inicio_directorio) + largo_directorio > largo || !f.seek(inicio_directorio)) return false;
    const QByteArray directorio = f.read(largo_directorio);
    if (directorio.size() != qsizetype(largo_directorio)) return false;
    static const QByteArray nombre("xl/worksheets/sheet1.xml");
    quint32 metodo = 0, crc = 0, comprimido = 0, entero = 0, local = 0;
    bool hallada = false;
    for (qsizetype i = 0; !hallada && i + 46 <= directorio.size();) {
        const char* e = directorio.constData() + i;
        if (u32(e) != 0x02014b50) return false;
        const quint32 n = u16(e + 28);
        if (i + 46 + qsizetype(n) > directorio.size()) return false;
        if (QByteArrayView(e + 46, n) == nombre) {
            hallada = true;
            metodo = u16(e + 10);
            crc = u32(e + 16);
            comprimido = u32(e + 20);
            entero = u32(e + 24);
            local = u32(e + 42);
        }
        i += 46 + n + u16(e + 30) + u16(e + 32);
    }
    if (!hallada || metodo != Z_DEFLATED || !f.seek(local)) return false;
    const QByteArray cabecera = f.read(30);
    if (cabecera.size() != 30 || u32(cabecera.constData()) != 0x04034b50) return false;
    if (!f.seek(qint64(local) + 30 + u16(cabecera.constData() + 26) + u16(cabecera.constData() + 28))) return false;

    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cerrar(&z, inflateEnd);
    static const QByteArray fila("<row ");
    static const QByteArray final_hoja("</worksheet>");
    std::vector<char> entrada(1 << 16), salida(1 << 16);
    // The last bytes inflated: a row's mark split between two pieces, the document's end.
    QByteArray resto, ultimos;
    qint64 vistas = 0, leidos = 0, salidos = 0;
    uLong suma = crc32(0, nullptr, 0);
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        if (z.avail_in == 0) {
            const qint64 n = f.read(entrada.data(), std::min<qint64>(qint64(entrada.size()), comprimido - leidos));
            if (n <= 0) return false;
            leidos += n;
            z.next_in = reinterpret_cast<Bytef*>(entrada.data());
            z.avail_in = uInt(n);
        }
        z.next_out = reinterpret_cast<Bytef*>(salida.data());
        z.avail_out = uInt(salida.size());
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) return false;
        const auto n = qsizetype(salida.size() - z.avail_out);
        salidos += n;
        suma = crc32(suma, reinterpret_cast<const Bytef*>(salida.data()), uInt(n));
        resto.append(salida.data(), n);
        for (qsizetype i = resto.indexOf(fila); i >= 0; i = resto.indexOf(fila, i + fila.size())) ++vistas;
        ultimos = ultimos.append(salida.data(), n).right(32);
        resto = resto.right(fila.size() - 1); // too short to hold a mark already counted
    }
    return salidos == qint64(entero) && suma == crc && vistas == filas && ultimos.trimmed().endsWith(final_hoja);
}

// The workbook is written as `fichero`; `ruta` is the name the user will see. Written in
// the library's constant-memory mode: each row goes to a temporary file once the next
// begins (rows come in order), so a list of any length takes the same memory.
class Libro {
public:
    Libro(const QString& fichero, const QString& ruta) : fichero_(fichero), ruta_(ruta)
    {
        errno = 0;
        lxw_workbook_options opciones{};
        opciones.constant_memory = LXW_TRUE;
        // The rows wait in a file beside the workbook (on its disk, never in memory).
        carpeta_ = QFile::encodeName(QFileInfo(fichero).absolutePath());
        opciones.tmpdir = carpeta_.data();
        libro_ = workbook_new_opt(QFile::encodeName(fichero).constData(), &opciones);
        if (!libro_) throw ErrorBD(no_escrito(errno));
        hoja_ = workbook_add_worksheet(libro_, nullptr);
        negrita_ = workbook_add_format(libro_);
        format_set_bold(negrita_);
        fecha_ = workbook_add_format(libro_);
        format_set_num_format(fecha_, "dd/mm/yyyy");
        decimales_ = workbook_add_format(libro_);
        format_set_num_format(decimales_, "#,##0.00");
    }
    // A workbook given up (a row that failed, an error of the caller's) writes nothing.
    ~Libro() { descartar(); }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;

    void poner(qint64 fila, int columna, const QVariant& v, bool cabecera)
    {
        lxw_error e = LXW_NO_ERROR;
        errno = 0;
        const auto f = lxw_row_t(fila);
        const auto c = lxw_col_t(columna);
        int largo = 0;
        if (!v.isValid() || v.isNull()) return;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            e = worksheet_write_number(hoja_, f, c, v.toDouble(), cabecera ? negrita_ : nullptr);
            largo = int(QString::number(v.toLongLong()).size());
            break;
        case QMetaType::Double:
            e = worksheet_write_number(hoja_, f, c, v.toDouble(), cabecera ? negrita_ : decimales_);
            largo = int(QString::number(v.toDouble(), 'f', 2).size()) + 2;
            break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!d.isValid()) return;
            lxw_datetime x{d.year(), d.month(), d.day(), 0, 0, 0};
            e = worksheet_write_datetime(hoja_, f, c, &x, fecha_);
            largo = 10;
            break;
        }
        default: {
            const QString t = v.toString().left(kMaxTexto);
            if (t.isEmpty()) return;
            // Always a text cell: a leading "=", "+", "-" or "@" stays a character, never a formula.
            e = worksheet_write_string(hoja_, f, c, t.toUtf8().constData(), cabecera ? negrita_ : nullptr);
            largo = int(t.size());
            break;
        }
        }
        if (e != LXW_NO_ERROR) throw ErrorBD(no_escrito(errno), QString::fromUtf8(lxw_strerror(e)));
        // A row with no cell is left out of the sheet.
        if (fila != ultima_fila_) {
            ultima_fila_ = fila;
            ++filas_;
        }
        comprobar_filas();
        if (size_t(columna) >= anchos_.size()) anchos_.resize(size_t(columna) + 1, 0);
        anchos_[size_t(columna)] = std::max(anchos_[size_t(columna)], largo);
    }

    void cerrar()
    {
        // Columns fitted to their longest text (within reason).
        for (size_t c = 0; c < anchos_.size(); ++c)
            worksheet_set_column(hoja_, lxw_col_t(c), lxw_col_t(c), std::clamp(anchos_[c] + 2, 8, 80), nullptr);
        FILE* filas = hoja_->optimize_tmpfile;
        if (filas) {
            errno = 0;
            if (fflush(filas) != 0) fallo_filas(errno);
            comprobar_filas();
        }
        // The library closes its row file as it writes the sheet into the workbook, and
        // a workbook that fails before that leaves it open: a file deleted and still open
        // keeps its space on the disk. A second descriptor of it, held here, keeps it in
        // being meanwhile, so that no other file takes its identity: the library's one is
        // then still open when it still names that file (the FILE* the library may have
        // closed is never looked at before).
        const int fd = filas ? fileno(filas) : -1;
        const int guarda = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        errno = 0;
        const lxw_error e = workbook_close(libro_);
        const int numero = errno;
        libro_ = nullptr;
        struct stat suyo {
        }, nuestro{};
        if (guarda >= 0) {
            if (e != LXW_NO_ERROR && ::fstat(fd, &suyo) == 0 && ::fstat(guarda, &nuestro) == 0
                && suyo.st_dev == nuestro.st_dev && suyo.st_ino == nuestro.st_ino)
                fclose(filas);
            ::close(guarda);
        }
        if (e != LXW_NO_ERROR) throw ErrorBD(no_escrito(numero), QString::fromUtf8(lxw_strerror(e)));
        // The library copies the row file into the sheet without looking whether the copy
        // went through: on a disk that filled meanwhile, the workbook it calls written
        // holds the rows that fitted, the last one cut. What cannot be read back whole is
        // no workbook.
        if (!hoja_entera(fichero_, filas_)) {
            const bool del_disco = numero == ENOSPC || numero == EDQUOT || numero == EFBIG || numero == EIO;
            throw ErrorBD(no_escrito(del_disco ? numero : ENOSPC));
        }
    }

private:
    // The library writes each row to its row file as the next begins, and never looks
    // whether the write went through: a row that did not fit on the disk would be left
    // out of a workbook written as whole. The file's error says so at once.
    void comprobar_filas()
    {
        if (hoja_->optimize_tmpfile && ferror(hoja_->optimize_tmpfile)) fallo_filas(errno);
    }
    [[noreturn]] void fallo_filas(int numero)
    {
        descartar();
        throw ErrorBD(no_escrito(numero != 0 ? numero : EIO));
    }
    // The workbook is dropped unwritten, its row file closed: deleted on creation, it
    // takes no space once closed.
    void descartar()
    {
        if (!libro_) return;
        if (hoja_ && hoja_->optimize_tmpfile) {
            fclose(hoja_->optimize_tmpfile);
            hoja_->optimize_tmpfile = nullptr;
        }
        lxw_workbook_free(libro_);
        libro_ = nullptr;
    }

    // The library's own texts are English ("Zip generic error ZIP_ERRNO..."): the
    // system's error number says why in the user's words (the library's text is the detail).
    QString no_escrito(int numero) const
    {
        return QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(ruta_, causa_error_fichero(numero));
    }

    QString fichero_;
    QString ruta_;
    QByteArray carpeta_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* negrita_ = nullptr;
    lxw_format* fecha_ = nullptr;
    lxw_format* decimales_ = nullptr;
    std::vector<int> anchos_;
    qint64 ultima_fila_ = -1;
    qint64 filas_ = 0; // rows with a cell, each one a row of the sheet
};

// Row `fila` (0 the header) of the sheet, into `celdas` (empty on entry).
using FilaHoja = std::function<void(qint64 fila, QVariantList& celdas)>;

// escribir_xlsx of `n` rows handed one at a time, in order; `avance` (may be null) moves
// with each row written.
bool escribir_filas(const QString& ruta, qint64 n, const FilaHoja& fila, AvanceTrabajo* avance)
{
    // The library writes the workbook by name into the writer's temporary file, which
    // takes its name only when whole and synced, and never in place of a file there.
    EscrituraEntera salida(ruta, EscrituraEntera::Conservar);
    if (!salida.abrir()) {
        if (salida.existia()) return false;
        throw ErrorBD(salida.error());
    }
    {
        Libro libro(salida.ruta_temporal(), ruta);
        QVariantList celdas;
        for (qint64 f = 0; f < n; ++f) {
            celdas.clear();
            fila(f, celdas);
            for (int c = 0; c < celdas.size(); ++c) libro.poner(f, c, celdas[c], f == 0);
            if (avance) avance->avanzar();
        }
        libro.cerrar();
    }
    if (salida.terminar()) return true;
    if (salida.existia()) return false;
    throw ErrorBD(salida.error());
}

// The sheet of a grid's columns: the header and each row read from the grid's model when
// asked. A list (ModeloLista) is read where it is kept, from any thread, once its read is
// whole and while nothing changes it; another model's rows are copied here first.
class HojaDeGrid {
public:
    HojaDeGrid(const QTableView* grid, int desde, int hasta)
    {
        const QAbstractItemModel* modelo = grid ? grid->model() : nullptr;
        if (!modelo) return;
        for (int c = std::max(desde, 0); c <= hasta && c < modelo->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
            columnas_ << c;
            cabecera_ << modelo->headerData(c, Qt::Horizontal).toString();
        }
        lista_ = qobject_cast<const ModeloLista*>(modelo);
        filas_ = modelo->rowCount();
        if (lista_) return;
        copia_.reserve(filas_);
        for (int r = 0; r < filas_; ++r) {
            QVariantList fila;
            for (int c : columnas_) fila << modelo->index(r, c).data().toString();
            copia_ << fila;
        }
    }
    qint64 filas() const { return qint64(filas_) + 1; }
    // Row `f` of the sheet (0 the header): the texts as shown, typed where the list keeps
    // them typed.
    void fila(qint64 f, QVariantList& celdas) const
    {
        if (f == 0) {
            celdas = cabecera_;
            return;
        }
        const int r = int(f - 1);
        if (!lista_) {
            celdas = copia_[r];
            return;
        }
        celdas.reserve(columnas_.size());
        for (int c : columnas_) {
            QVariant v = lista_->valor(r, c);
            // A text the list shows is kept as shown.
            if (v.typeId() == QMetaType::QString || !v.isValid() || v.isNull()) v = lista_->texto(r, c);
            celdas << v;
        }
    }
    const QVariantList& cabecera() const { return cabecera_; }

private:
    QVector<int> columnas_;
    QVariantList cabecera_;
    const ModeloLista* lista_ = nullptr;
    int filas_ = 0;
    QVector<QVariantList> copia_;
};

// The rest of a grid's read, for a model other than a list: read here at once.
void leer_modelo_entero(QAbstractItemModel* modelo)
{
    while (modelo && modelo->canFetchMore({})) {
        const int antes = modelo->rowCount();
        modelo->fetchMore({});
        if (modelo->rowCount() == antes) break; // a read that failed
    }
}

// The export itself: a new file named after `nombre` and the moment in the Exportaciones
// folder (made if missing), written on a worker beside the windows (the screen held
// meanwhile); `barra`, or the loading window when none, moves with the rows written.
// `antes`, when given, runs on the screens' thread at each of its turns until it returns
// true, before any row is asked for (a list's read finished in parts). Errors are told
// here, once.
QString exportar(const QString& nombre, QProgressBar* barra, const std::function<qint64()>& filas, const FilaHoja& fila,
                 const std::function<bool()>& antes = {})
{
    QString ruta;
    try {
        if (barra) {
            barra->setMaximum(1);
            barra->setValue(0);
            barra->show();
        }
        const QString carpeta = QString::fromLatin1(kCarpetaExportaciones);
        // One file per export, never one written over another.
        QString base = limpiar_nombre_fichero(nombre);
        if (base.isEmpty()) base = QStringLiteral("Exportación");
        base += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HH.mm.ss"));
        std::atomic<bool> listo{!antes};
        std::mutex m;
        std::condition_variable cv;
        // What `antes` threw: the worker, which waits for it, throws it in its turn.
        std::exception_ptr fallo_antes;
        const auto mostrar = [&](const AvanceTrabajo& a) {
            if (!listo.load(std::memory_order_acquire)) {
                bool hecho = true;
                try {
                    hecho = antes();
                } catch (...) {
                    fallo_antes = std::current_exception();
                }
                if (hecho) {
                    {
                        const std::lock_guard<std::mutex> l(m);
                        listo.store(true, std::memory_order_release);
                    }
                    cv.notify_all();
                }
            }
            if (barra) {
                barra->setMaximum(int(std::clamp<qint64>(a.total(), 1, std::numeric_limits<int>::max())));
                barra->setValue(int(std::min<qint64>(a.hechos(), barra->maximum())));
            }
        };
        trabajo_aparte(
            QStringLiteral("Exportando a Excel ..."),
            [&](AvanceTrabajo& a) {
                if (!QCoreApplication::instance()
                    || QThread::currentThread() == QCoreApplication::instance()->thread()) {
                    // Run here (no worker): the read is finished here too.
                    while (!listo && !antes()) {}
                } else {
                    std::unique_lock<std::mutex> l(m);
                    cv.wait(l, [&] { return listo.load(std::memory_order_acquire); });
                }
                if (fallo_antes) std::rethrow_exception(fallo_antes);
                crear_carpeta_datos(carpeta);
                const qint64 n = filas();
                a.poner_total(n);
                // A name taken before or while writing (another workstation's export of
                // the same second) gives the next number.
                for (int k = 1;; ++k) {
                    ruta = ruta_datos(carpeta + u'/' + base
                                      + (k == 1 ? QStringLiteral(".xlsx") : QStringLiteral(" (%1).xlsx").arg(k)));
                    a.poner_hechos(0);
                    if (escribir_filas(ruta, n, fila, &a)) break;
                }
            },
            barra || antes ? std::function<void(const AvanceTrabajo&)>(mostrar)
                           : std::function<void(const AvanceTrabajo&)>());
        if (barra) barra->setValue(barra->maximum());
    } catch (const ErrorBD& e) {
        if (barra) barra->hide();
        mostrar_error(e);
        return {};
    } catch (...) {
        // Told by the event loop's handler (core/aplicacion.h), once.
        if (barra) barra->hide();
        throw;
    }
    if (barra) barra->hide();
    if (!escritorio().abrir(ruta)) // whether the file is there, looked at beside the windows
        mensaje(QStringLiteral("Ocurrió un Error: ") + leer_aparte([&ruta] { return texto_no_se_abre(ruta); }),
                Botones::Aceptar, Icono::Exclamacion);
    return ruta;
}

} // namespace

bool escribir_xlsx(const QString& ruta, const QVector<QVariantList>& filas)
{
    return escribir_filas(
        ruta, filas.size(), [&](qint64 f, QVariantList& c) { c = filas[f]; }, nullptr);
}

QVector<QVariantList> filas_de_grid(const QTableView* grid, int desde, int hasta)
{
    QVector<QVariantList> filas;
    if (!grid || !grid->model()) return filas;
    leer_modelo_entero(grid->model());
    const HojaDeGrid hoja(grid, desde, hasta);
    filas.resize(hoja.filas());
    for (qint64 f = 0; f < hoja.filas(); ++f) hoja.fila(f, filas[f]);
    return filas;
}

QString exportar_grid_excel(const QTableView* grid, QProgressBar* barra, int desde, int hasta, const QString& nombre)
{
    QAbstractItemModel* modelo = grid ? grid->model() : nullptr;
    auto* lista = qobject_cast<ModeloLista*>(modelo);
    if (!lista) leer_modelo_entero(modelo);
    // The sheet is taken once the list is read to its end: its rows, read in parts between
    // the turns of the windows, stay as they are while the worker writes them.
    std::optional<HojaDeGrid> hoja;
    std::optional<ErrorBD> fallo;
    qsizetype anio = -1;
    const auto leida = [&] {
        if (lista && lista->pendiente()) {
            try {
                // A part of about a frame at each turn.
                lista->leer_mas(-1, 15);
            } catch (const ErrorBD& e) {
                fallo = e; // a list read in part is no export: told as the export's failure
                return true;
            }
            if (lista->pendiente()) return false;
        }
        hoja.emplace(grid, desde, hasta);
        anio = hoja->cabecera().indexOf(QStringLiteral("Año"));
        return true;
    };
    if (!lista) leida();
    return exportar(
        nombre, barra,
        [&] {
            if (fallo) throw *fallo;
            return hoja->filas();
        },
        [&](qint64 f, QVariantList& c) {
            hoja->fila(f, c);
            // A year goes as a number, as the spreadsheet reads a typed year.
            if (f == 0 || anio < 0) return;
            bool ok = false;
            const qint64 n = c[anio].toString().trimmed().toLongLong(&ok);
            if (ok) c[anio] = n;
        },
        lista ? std::function<bool()>(leida) : std::function<bool()>());
}

QString exportar_filas_excel(const QVector<QVariantList>& filas, const QString& nombre, QProgressBar* barra)
{
    return exportar(
        nombre, barra, [&] { return qint64(filas.size()); }, [&](qint64 f, QVariantList& c) { c = filas[f]; });
}

} // namespace velmora
