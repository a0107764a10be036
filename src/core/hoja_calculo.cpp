#include "core/hoja_calculo.h"

#include "core/controles.h"
#include "core/lista.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/escritorio.h"
#include "data/ficheros.h"
#include "data/rutas.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProgressBar>
#include <QTableView>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

namespace velmora {

namespace {

// The longest text a cell takes.
constexpr int kMaxTexto = 32767;

// The workbook is written as `fichero`; `ruta` is the name the user will see.
class Libro {
public:
    Libro(const QString& fichero, const QString& ruta) : ruta_(ruta)
    {
        errno = 0;
        libro_ = workbook_new(QFile::encodeName(fichero).constData());
        if (!libro_) throw ErrorBD(no_escrito(errno));
        hoja_ = workbook_add_worksheet(libro_, nullptr);
        negrita_ = workbook_add_format(libro_);
        format_set_bold(negrita_);
        fecha_ = workbook_add_format(libro_);
        format_set_num_format(fecha_, "dd/mm/yyyy");
        decimales_ = workbook_add_format(libro_);
        format_set_num_format(decimales_, "#,##0.00");
    }
    ~Libro()
    {
        if (libro_) workbook_close(libro_);
    }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;

    void poner(int fila, int columna, const QVariant& v, bool cabecera)
    {
        lxw_error e = LXW_NO_ERROR;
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
            // Always a text cell: a leading "=" stays a character, never a formula.
            e = worksheet_write_string(hoja_, f, c, t.toUtf8().constData(), cabecera ? negrita_ : nullptr);
            largo = int(t.size());
            break;
        }
        }
        if (e != LXW_NO_ERROR) throw ErrorBD(QString::fromUtf8(lxw_strerror(e)));
        if (size_t(columna) >= anchos_.size()) anchos_.resize(size_t(columna) + 1, 0);
        anchos_[size_t(columna)] = std::max(anchos_[size_t(columna)], largo);
    }

    void cerrar()
    {
        // Columns fitted to their longest text (within reason).
        for (size_t c = 0; c < anchos_.size(); ++c)
            worksheet_set_column(hoja_, lxw_col_t(c), lxw_col_t(c), std::clamp(anchos_[c] + 2, 8, 80), nullptr);
        errno = 0;
        const lxw_error e = workbook_close(libro_);
        const int numero = errno;
        libro_ = nullptr;
        if (e != LXW_NO_ERROR) throw ErrorBD(no_escrito(numero));
    }

private:
    // The library's own texts are English ("Zip generic error ZIP_ERRNO..."): the
    // system's error number says why in the user's words.
    QString no_escrito(int numero) const
    {
        return QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(ruta_, causa_error_fichero(numero));
    }

    QString ruta_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* negrita_ = nullptr;
    lxw_format* fecha_ = nullptr;
    lxw_format* decimales_ = nullptr;
    std::vector<int> anchos_;
};

} // namespace

bool escribir_xlsx(const QString& ruta, const QVector<QVariantList>& filas)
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
        for (int f = 0; f < filas.size(); ++f)
            for (int c = 0; c < filas[f].size(); ++c) libro.poner(f, c, filas[f][c], f == 0);
        libro.cerrar();
    }
    if (salida.terminar()) return true;
    if (salida.existia()) return false;
    throw ErrorBD(salida.error());
}

QVector<QVariantList> filas_de_grid(const QTableView* grid, int desde, int hasta)
{
    QVector<QVariantList> filas;
    QAbstractItemModel* modelo = grid ? grid->model() : nullptr;
    if (!modelo) return filas;
    while (modelo->canFetchMore({})) {
        const int antes = modelo->rowCount();
        modelo->fetchMore({});
        if (modelo->rowCount() == antes) break; // a read that failed
    }
    QVector<int> columnas;
    QVariantList cabecera;
    for (int c = std::max(desde, 0); c <= hasta && c < modelo->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
        columnas << c;
        cabecera << modelo->headerData(c, Qt::Horizontal).toString();
    }
    filas << cabecera;
    const auto* lista = qobject_cast<const ModeloLista*>(modelo);
    const int n = modelo->rowCount();
    filas.reserve(n + 1);
    for (int r = 0; r < n; ++r) {
        QVariantList fila;
        fila.reserve(columnas.size());
        for (int c : columnas) {
            if (lista) {
                QVariant v = lista->valor(r, c);
                // A text the list shows is kept as shown.
                if (v.typeId() == QMetaType::QString || !v.isValid() || v.isNull()) v = lista->texto(r, c);
                fila << v;
            } else {
                fila << modelo->index(r, c).data().toString();
            }
        }
        filas << fila;
    }
    return filas;
}

QString exportar_grid_excel(const QTableView* grid, QProgressBar* barra, int desde, int hasta, const QString& nombre)
{
    QVector<QVariantList> filas = filas_de_grid(grid, desde, hasta);
    // A year goes as a number, as the spreadsheet reads a typed year.
    const qsizetype anio = filas.isEmpty() ? -1 : filas.front().indexOf(QStringLiteral("Año"));
    for (qsizetype f = 1; anio >= 0 && f < filas.size(); ++f) {
        bool ok = false;
        const qint64 n = filas[f][anio].toString().trimmed().toLongLong(&ok);
        if (ok) filas[f][anio] = n;
    }
    return exportar_filas_excel(filas, nombre, barra);
}

QString exportar_filas_excel(const QVector<QVariantList>& filas, const QString& nombre, QProgressBar* barra)
{
    QString ruta;
    try {
        if (barra) {
            barra->setMaximum(std::max(1, int(filas.size())));
            barra->setValue(0);
            barra->show();
            barra->repaint();
        }
        const QString carpeta = QString::fromLatin1(kCarpetaExportaciones);
        crear_carpeta_datos(carpeta);
        // One file per export, never one written over another.
        QString base = limpiar_nombre_fichero(nombre);
        if (base.isEmpty()) base = QStringLiteral("Exportación");
        base += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HH.mm.ss"));
        // A name taken before or while writing (another workstation's export of the
        // same second) gives the next number.
        for (int n = 1;; ++n) {
            ruta = ruta_datos(carpeta + u'/' + base
                              + (n == 1 ? QStringLiteral(".xlsx") : QStringLiteral(" (%1).xlsx").arg(n)));
            if (escribir_xlsx(ruta, filas)) break;
        }
        if (barra) barra->setValue(barra->maximum());
    } catch (const ErrorBD& e) {
        if (barra) barra->hide();
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion(), Botones::Aceptar, Icono::Critico);
        return {};
    }
    if (barra) barra->hide();
    if (!escritorio().abrir(ruta))
        mensaje(QStringLiteral("Ocurrió un Error: ") + texto_no_se_abre(ruta), Botones::Aceptar, Icono::Exclamacion);
    return ruta;
}

} // namespace velmora
