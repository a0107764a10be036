// The report engine: declaring reports, their data and the layout of the pages.
// Painting and showing are in informes_pintar.cpp.

#include "core/informes.h"

#include "core/lectura_aparte.h"
#include "data/acceso_disco.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/rutas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

// --- values as printed ---------------------------------------------------------------

namespace {

// A number with 0 or 2 decimals (other counts print without grouping), thousands
// grouped with a point when `agrupar`: the amount format of the whole program.
QString numero_con_formato(double v, int decimales, bool agrupar)
{
    QString r;
    if (decimales == 2) {
        r = formato_importe(v);
    } else if (decimales == 0) {
        r = formato_importe(std::round(v));
        r.chop(3); // ",00"
        if (r == QLatin1String("-0")) r = QStringLiteral("0");
    } else {
        return QString::number(v, 'f', decimales).replace(u'.', u',');
    }
    if (!agrupar) r.remove(u'.');
    return r;
}

// A stored date or stamp: 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss'.
QDateTime fecha_guardada(const QVariant& v, bool& con_hora)
{
    con_hora = false;
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) {
        con_hora = true;
        return v.toDateTime();
    }
    if (v.typeId() != QMetaType::QString) return {};
    const QString t = v.toString();
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u' ') {
        con_hora = true;
        return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

} // namespace

QString formatear_valor(const QVariant& v, const QString& formato)
{
    if (!v.isValid() || v.isNull()) return {};
    bool con_hora = false;
    const QDateTime fecha = fecha_guardada(v, con_hora);
    const QString f = formato.trimmed();
    if (f.isEmpty()) {
        if (fecha.isValid())
            return formato_fecha(fecha.date())
                   + (con_hora ? u' ' + fecha.time().toString(QStringLiteral("HH:mm:ss")) : QString());
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: return formato_numero(v.toDouble());
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        default: return v.toString();
        }
    }
    static const QRegularExpression numerico(QStringLiteral("^[#0.]*(,[#0]*)?$"));
    if (numerico.match(f).hasMatch()) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok) return v.toString();
        const int coma = f.indexOf(u',');
        const int decimales = coma < 0 ? 0 : int(f.size() - coma - 1);
        const bool agrupar = f.left(coma < 0 ? f.size() : coma).contains(u'.');
        return numero_con_formato(n, decimales, agrupar);
    }
    if (f.compare(QLatin1String("fecha larga"), Qt::CaseInsensitive) == 0)
        return fecha.isValid() ? fecha_larga(fecha.date()) : v.toString();
    if (!fecha.isValid()) return v.toString();
    if (f == QLatin1String("dd/mm/yyyy")) return formato_fecha(fecha.date());
    // Other date patterns: dd, mm (month), yyyy, hh, nn (minutes), ss.
    QString patron = f;
    patron.replace(QLatin1String("mm"), QLatin1String("MM"))
        .replace(QLatin1String("nn"), QLatin1String("mm"))
        .replace(QLatin1String("hh"), QLatin1String("HH"));
    return fecha.toString(patron);
}

// --- controls and sections ---------------------------------------------------------

Control& Control::letra(const QString& familia, double puntos, bool negrita_, bool cursiva_)
{
    fuente = Fuente{familia, puntos, negrita_, cursiva_, false};
    return *this;
}
Control& Control::negrita(bool si)
{
    if (!fuente) fuente = Fuente{};
    fuente->negrita = si;
    return *this;
}
Control& Control::cursiva(bool si)
{
    if (!fuente) fuente = Fuente{};
    fuente->cursiva = si;
    return *this;
}
Control& Control::subrayada(bool si)
{
    if (!fuente) fuente = Fuente{};
    fuente->subrayada = si;
    return *this;
}

Control& Seccion::anadir(Control c)
{
    controles_.push_back(std::move(c));
    return controles_.back();
}

namespace {
Control nuevo(const QString& nombre, TipoControl tipo, int x, int y, int w, int h)
{
    Control c;
    c.nombre = nombre;
    c.tipo = tipo;
    c.izquierda = x;
    c.arriba = y;
    c.ancho = w;
    c.alto = h;
    return c;
}
} // namespace

Control& Seccion::etiqueta(const QString& nombre_, const QString& texto, int x, int y, int w, int h)
{
    Control c = nuevo(nombre_, TipoControl::Etiqueta, x, y, w, h);
    c.texto = texto;
    return anadir(std::move(c));
}

Control& Seccion::campo(const QString& nombre_, const QString& columna, int x, int y, int w, int h)
{
    Control c = nuevo(nombre_, TipoControl::Campo, x, y, w, h);
    c.columna = columna;
    return anadir(std::move(c));
}

Control& Seccion::rectangulo(const QString& nombre_, int x, int y, int w, int h)
{
    Control c = nuevo(nombre_, TipoControl::Rectangulo, x, y, w, h);
    c.con_borde = true;
    return anadir(std::move(c));
}

Control& Seccion::linea(const QString& nombre_, int x, int y, int w, int h)
{
    return anadir(nuevo(nombre_, TipoControl::Linea, x, y, w, h));
}

Control& Seccion::imagen(const QString& nombre_, int x, int y, int w, int h)
{
    return anadir(nuevo(nombre_, TipoControl::Imagen, x, y, w, h));
}

Control* Seccion::control(const QString& n)
{
    for (Control& c : controles_)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Control* Seccion::control(const QString& n) const { return const_cast<Seccion*>(this)->control(n); }

// --- data ----------------------------------------------------------------------------

namespace {
// Key of a relation value: numbers by value (5, 5.0 and "5" match), text case blind.
QString clave_relacion(const QVariant& v)
{
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) return QString::number(d, 'g', 17);
    return v.toString().toCaseFolded();
}
} // namespace

DatosInforme DatosInforme::agrupar(Consulta padres, const QString& clave_padre, Consulta hijos_,
                                   const QString& clave_hijo)
{
    DatosInforme d;
    const int cp = padres.indice(clave_padre);
    const int ch = hijos_.indice(clave_hijo);
    if (cp < 0) throw ErrorBD(QStringLiteral("No existe la columna '%1'.").arg(clave_padre));
    if (ch < 0) throw ErrorBD(QStringLiteral("No existe la columna '%1'.").arg(clave_hijo));
    QHash<QString, QVector<int>> por_clave;
    for (int i = 0; i < hijos_.total(); ++i) {
        const QVariant v = hijos_.valor(i, ch);
        if (!v.isNull()) por_clave[clave_relacion(v)].push_back(i);
    }
    d.hijos_de.resize(padres.total());
    for (int p = 0; p < padres.total(); ++p) {
        const QVariant v = padres.valor(p, cp);
        if (!v.isNull()) d.hijos_de[p] = por_clave.value(clave_relacion(v));
    }
    d.filas = std::move(padres);
    d.hijos = std::move(hijos_);
    return d;
}

QSizeF Pagina::papel() const
{
    const QSizeF mm = tamano.size(QPageSize::Millimeter);
    QSizeF t(mm.width() * 1440.0 / 25.4, mm.height() * 1440.0 / 25.4);
    if (orientacion == QPageLayout::Landscape) t.transpose();
    return t;
}

// --- the report ------------------------------------------------------------------------

Informe::Informe(const QString& nombre_, const QString& titulo_) : nombre(nombre_), titulo(titulo_) {}

Seccion* Informe::seccion(const QString& n)
{
    for (Seccion& s : secciones_)
        if (!s.nombre.isEmpty() && s.nombre.compare(n, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

Control* Informe::control(const QString& n)
{
    for (Seccion& s : secciones_)
        if (Control* c = s.control(n)) return c;
    return nullptr;
}

Control* Informe::control(const QString& s, const QString& n)
{
    Seccion* sec = seccion(s);
    return sec ? sec->control(n) : nullptr;
}

void Informe::poner_texto(const QString& n, const QString& texto)
{
    if (Control* c = control(n)) c->texto = texto;
}
void Informe::poner_visible(const QString& n, bool visible)
{
    if (Control* c = control(n)) c->visible = visible;
}
QImage imagen_para_marco(const QImage& imagen, const QSize& twips)
{
    const auto puntos = [](int t) { return std::max(1, int(t / 1440.0 * PPP_IMAGEN_IMPRESA)); };
    const int ancho = std::min(imagen.width(), puntos(twips.width()));
    const int alto = std::min(imagen.height(), puntos(twips.height()));
    if (imagen.isNull() || (ancho == imagen.width() && alto == imagen.height())) return imagen;
    return imagen.scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {
void poner_en_marco(Control& c, QImage imagen)
{
    c.imagen = c.estirar ? imagen_para_marco(imagen, QSize(c.ancho, c.alto)) : std::move(imagen);
}
} // namespace

QImage leer_imagen(const QString& ruta)
{
    acceso_disco("lectura de imagen", ruta);
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    return lector.read();
}

void Informe::poner_imagen(const QString& n, const QImage& imagen)
{
    if (Control* c = control(n)) poner_en_marco(*c, imagen);
}
bool Informe::cargar_imagen(const QString& n, const QString& ruta)
{
    Control* c = control(n);
    if (!c || ruta.isEmpty()) return false;
    QImage imagen = leer_imagen(ruta);
    if (imagen.isNull()) return false;
    poner_en_marco(*c, std::move(imagen));
    return true;
}
void Informe::poner_color_letra(const QString& n, const QColor& color)
{
    if (Control* c = control(n)) c->color_letra = color;
}
void Informe::poner_color_fondo(const QString& n, const QColor& color)
{
    if (Control* c = control(n)) c->color_fondo = color;
}
void Informe::poner_color_borde(const QString& n, const QColor& color)
{
    if (Control* c = control(n)) c->color_borde = color;
}

QString ruta_logotipo()
{
    QString r = buscar_fichero(ruta_datos(QStringLiteral("logotipo.jpg")));
    if (r.isEmpty()) r = buscar_fichero(ruta_programa(QStringLiteral("logotipo.jpg")));
    return r;
}

std::pair<QString, QByteArray> leer_logotipo_aparte()
{
    return leer_aparte([] {
        const QString ruta = ruta_logotipo();
        return std::pair(ruta, ruta.isEmpty() ? QByteArray() : leer_fichero_entero(ruta).value_or(QByteArray()));
    });
}

QImage imagen_pide_logotipo(const QSize& twips)
{
    // Drawn at 192 dots per inch so that it prints sharp at its own size.
    constexpr double ppp = 192.0;
    const QSize lado(std::max(1, qRound(twips.width() * ppp / 1440.0)),
                     std::max(1, qRound(twips.height() * ppp / 1440.0)));
    QImage im(lado, QImage::Format_RGB32);
    im.setDotsPerMeterX(qRound(ppp / 0.0254));
    im.setDotsPerMeterY(qRound(ppp / 0.0254));
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gris(150, 150, 150);
    const QRectF marco = QRectF(im.rect()).adjusted(3, 3, -3, -3);
    p.setPen(QPen(gris, 2, Qt::DashLine));
    p.setBrush(QColor(246, 246, 246));
    p.drawRoundedRect(marco, 10, 10);

    // A small framed landscape: the picture that is missing.
    const double alto_dibujo = std::min(marco.height() * 0.55, marco.width() * 0.25);
    const QRectF dibujo(marco.left() + marco.width() * 0.06, marco.center().y() - alto_dibujo / 2, alto_dibujo * 1.25,
                        alto_dibujo);
    p.setPen(QPen(gris, 2));
    p.setBrush(Qt::white);
    p.drawRect(dibujo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(208, 113, 59));
    p.drawEllipse(QPointF(dibujo.left() + dibujo.width() * 0.72, dibujo.top() + dibujo.height() * 0.3),
                  dibujo.height() * 0.11, dibujo.height() * 0.11);
    p.setBrush(QColor(52, 63, 82));
    p.drawPolygon(QPolygonF{QPointF(dibujo.left() + 2, dibujo.bottom() - 2),
                            QPointF(dibujo.left() + dibujo.width() * 0.38, dibujo.top() + dibujo.height() * 0.4),
                            QPointF(dibujo.left() + dibujo.width() * 0.62, dibujo.bottom() - dibujo.height() * 0.3),
                            QPointF(dibujo.left() + dibujo.width() * 0.75, dibujo.top() + dibujo.height() * 0.55),
                            QPointF(dibujo.right() - 2, dibujo.bottom() - 2)});

    // The request, fitted to the room beside the drawing.
    const QRectF texto(dibujo.right() + marco.width() * 0.05, marco.top(),
                       marco.right() - dibujo.right() - marco.width() * 0.08, marco.height());
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(std::max(6, qRound(marco.height() * 0.17)));
    QFont g = f;
    g.setBold(false);
    g.setPixelSize(std::max(5, qRound(marco.height() * 0.11)));
    const QString titulo = QStringLiteral("Su logotipo aquí");
    const QString ayuda = QStringLiteral("Opciones - Configuración General");
    for (QFont* x : {&f, &g})
        while (x->pixelSize() > 5 && QFontMetricsF(*x).horizontalAdvance(x == &f ? titulo : ayuda) > texto.width())
            x->setPixelSize(x->pixelSize() - 1);
    const qreal alto_f = QFontMetricsF(f).height(), alto_g = QFontMetricsF(g).height();
    const qreal arriba = texto.center().y() - (alto_f + alto_g) / 2;
    p.setPen(QColor(52, 63, 82));
    p.setFont(f);
    p.drawText(QRectF(texto.left(), arriba, texto.width(), alto_f), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    p.setPen(QColor(90, 90, 90));
    p.setFont(g);
    p.drawText(QRectF(texto.left(), arriba + alto_f, texto.width(), alto_g), Qt::AlignLeft | Qt::AlignVCenter, ayuda);
    return im;
}

void poner_logotipo(Informe& informe, const QString& nombre_control)
{
    Control* c = informe.control(nombre_control);
    if (!c) return;
    // The logo is looked for and read beside the windows.
    QImage logo = leer_aparte([] {
        const QString ruta = ruta_logotipo();
        return ruta.isEmpty() ? QImage() : leer_imagen(ruta);
    });
    if (logo.isNull()) c->imagen = imagen_pide_logotipo(QSize(c->ancho, c->alto));
    else poner_en_marco(*c, std::move(logo));
}

// --- layout ----------------------------------------------------------------------------

QString Pieza::texto() const
{
    QStringList t;
    t.reserve(lineas.size());
    for (const LineaColocada& l : lineas) t << l.texto;
    return t.join(u'\n');
}

QStringList Maquetacion::textos(int pagina) const
{
    QVector<const Pieza*> p;
    for (const Pieza& x : piezas)
        if ((pagina == 0 || x.pagina == pagina) && !x.lineas.isEmpty()) p.push_back(&x);
    std::stable_sort(p.begin(), p.end(), [](const Pieza* a, const Pieza* b) {
        if (a->pagina != b->pagina) return a->pagina < b->pagina;
        if (a->caja.top() != b->caja.top()) return a->caja.top() < b->caja.top();
        return a->caja.left() < b->caja.left();
    });
    QStringList r;
    r.reserve(p.size());
    for (const Pieza* x : p) r << x->texto();
    return r;
}

QVector<const Pieza*> Maquetacion::buscar(const QString& n) const
{
    QVector<const Pieza*> r;
    for (const Pieza& x : piezas)
        if (x.control.nombre.compare(n, Qt::CaseInsensitive) == 0) r.push_back(&x);
    return r;
}

QFont fuente_qt(const Fuente& f)
{
    // Sizes in twips (20 to the point): the painter works in twips.
    QFont q(f.familia);
    q.setPixelSize(std::max(1, qRound(f.puntos * 20.0)));
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    q.setUnderline(f.subrayada);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

namespace {

struct Contexto {
    const Consulta* filas = nullptr;
    int fila = -1;
    const Consulta* grupo = nullptr;
    int fila_grupo = -1;
};

QVariant valor_campo(const Control& c, const Contexto& x)
{
    const Consulta* q = c.del_grupo ? x.grupo : x.filas;
    const int f = c.del_grupo ? x.fila_grupo : x.fila;
    if (!q || f < 0 || f >= q->total()) return {};
    const int i = q->indice(c.columna);
    return i < 0 ? QVariant() : q->valor(f, i);
}

bool tiene_codigos_pagina(const QString& t)
{
    return t.contains(QLatin1String("%p")) || t.contains(QLatin1String("%P"));
}

// Replaces the codes of a caption. Page codes only when the page is known (> 0).
QString resolver_codigos(const QString& t, const QDateTime& momento, const QString& titulo, int pagina, int paginas)
{
    if (!t.contains(u'%')) return t;
    QString r;
    r.reserve(t.size() + 16);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] != u'%' || i + 1 >= t.size()) {
            r += t[i];
            continue;
        }
        const QChar k = t[i + 1];
        QString s;
        bool codigo = true;
        switch (k.unicode()) {
        case 'd': s = formato_fecha(momento.date()); break;
        case 'D': s = fecha_larga(momento.date()); break;
        case 't': s = momento.time().toString(QStringLiteral("HH:mm")); break;
        case 'T': s = momento.time().toString(QStringLiteral("HH:mm:ss")); break;
        case 'i': s = titulo; break;
        case '%': s = QStringLiteral("%"); break;
        case 'p':
            if (pagina > 0) s = QString::number(pagina);
            else codigo = false;
            break;
        case 'P':
            if (paginas > 0) s = QString::number(paginas);
            else codigo = false;
            break;
        default: codigo = false;
        }
        if (codigo) {
            r += s;
            ++i;
        } else r += t[i];
    }
    return r;
}

// A stored text as a frame prints it: a line break (CR LF, CR, LF, next line, a line
// or paragraph separator, a vertical tab or form feed) starts a line in a frame of
// several lines and is a blank between words in a frame of one; any other control (a
// tab, a NUL of a row written by another program) a blank, never a glyph of its own.
QString texto_impreso(const QString& texto, bool una_linea)
{
    if (una_linea) return sin_caracteres_control(texto);
    static const QRegularExpression salto(QStringLiteral("\\r\\n|[\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]"));
    QStringList lineas = texto.split(salto);
    for (QString& l : lineas) l = sin_caracteres_control(l);
    return lineas.join(QChar::LineSeparator);
}

// Breaks a text into lines of at most `ancho` twips (at word boundaries, or anywhere
// for a word longer than the line), or keeps it on one line when `una_linea`, cut at
// its end when it is wider; positions relative to the box's top-left corner.
// `cortada` (when given) is set when a line had to be cut.
QVector<LineaColocada> partir_lineas(const QString& texto, const QFont& f, qreal ancho, Alineacion al, bool una_linea,
                                     qreal& alto_total, bool* cortada = nullptr)
{
    QVector<LineaColocada> r;
    alto_total = 0;
    if (texto.isEmpty()) return r;
    const QString t = texto_impreso(texto, una_linea);
    QTextLayout capa(t, f);
    QTextOption op;
    op.setWrapMode(una_linea ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    capa.setTextOption(op);
    capa.setCacheEnabled(false);
    capa.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine l = capa.createLine();
        if (!l.isValid()) break;
        // Every line must be laid out (width or columns) before it is read: an unset
        // line has no width, ascent or height.
        if (una_linea) l.setNumColumns(std::numeric_limits<int>::max());
        else l.setLineWidth(std::max<qreal>(ancho, 1.0));
        l.setPosition(QPointF(0, y));
        QString s = t.mid(l.textStart(), l.textLength());
        qreal w = l.naturalTextWidth();
        if (w > ancho + 0.5) {
            // Too wide for its frame: keep the beginning that fits, whatever the alignment.
            int fin = l.xToCursor(ancho, QTextLine::CursorBetweenCharacters);
            while (fin > l.textStart() && l.cursorToX(fin) > ancho + 0.5) --fin;
            s = t.mid(l.textStart(), fin - l.textStart());
            while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
            w = l.cursorToX(l.textStart() + int(s.size()));
            if (cortada) *cortada = true;
        }
        while (!s.isEmpty() && (s.back() == QChar::LineSeparator || s.back().isSpace())) s.chop(1);
        qreal x = 0;
        if (al == Alineacion::Centro) x = (ancho - w) / 2.0;
        else if (al == Alineacion::Derecha) x = ancho - w;
        r.push_back({s, QPointF(x, y + l.ascent()), w, l.ascent(), l.height()});
        y += l.height();
    }
    capa.endLayout();
    alto_total = y;
    return r;
}

// Keeps the lines of `r` that fit in the growing control's `alto_maximo` (the first one
// at least), the last ending with "…" inside its width; `alto` becomes their height.
// False when every line fits.
bool acabar_en_puntos(QVector<LineaColocada>& r, const QFont& f, const Control& c, qreal& alto)
{
    qsizetype n = 0;
    qreal y = 0;
    while (n < r.size() && (n == 0 || y + r[n].alto <= c.alto_maximo + 0.5)) y += r[n++].alto;
    if (n == r.size()) return false;
    r.resize(n);
    alto = y;
    LineaColocada& l = r.back();
    const QFontMetricsF medida(f);
    const QString puntos(QChar(0x2026));
    QString s = l.texto;
    while (!s.isEmpty() && medida.horizontalAdvance(s + puntos) > c.ancho + 0.5) {
        // A whole word goes first, a word as wide as the line a letter at a time.
        const qsizetype blanco = s.lastIndexOf(u' ');
        s.truncate(blanco > 0 ? blanco : s.size() - 1);
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    }
    l.texto = s + puntos;
    l.ancho = medida.horizontalAdvance(l.texto);
    if (c.alineacion == Alineacion::Centro) l.origen.setX((c.ancho - l.ancho) / 2.0);
    else if (c.alineacion == Alineacion::Derecha) l.origen.setX(c.ancho - l.ancho);
    return true;
}

// The lines of a label or field. A frame that holds one line shows one line, cut at
// its end; a taller one wraps the text and shows the lines that fit in it; a
// growing one shows every line (`alto` gives their height), up to its `alto_maximo`.
// `cortada` (when given) is set when part of the text is not shown.
QVector<LineaColocada> lineas_de(const Control& c, const QString& texto, const Fuente& fuente_informe, qreal& alto,
                                 bool* cortada = nullptr)
{
    const QFont f = fuente_qt(c.fuente.value_or(fuente_informe));
    const qreal una = QFontMetricsF(f).height();
    const bool una_linea = !c.crece && c.alto < 2 * una - 0.5;
    QVector<LineaColocada> r = partir_lineas(texto, f, c.ancho, c.alineacion, una_linea, alto, cortada);
    if (!c.crece && r.size() > 1) {
        int n = 1;
        while (n < r.size() && (r[n].origen.y() - r[n - 1].origen.y()) * (n + 1) <= c.alto + 0.5) ++n;
        if (n < r.size() && cortada) *cortada = true;
        r.resize(n);
    }
    if (c.crece && c.alto_maximo > 0 && alto > c.alto_maximo + 0.5 && acabar_en_puntos(r, f, c, alto) && cortada)
        *cortada = true;
    return r;
}

struct Banda {
    qreal alto = 0;
    QVector<Pieza> piezas;
    bool vacia = true; // nothing printable
};

qreal arriba_linea(const LineaColocada& l) { return l.origen.y() - l.sobre; }

// Cuts band `b` for a page with `cabe` twips of room under its top: `b` keeps what
// goes on this page, and the rest is returned, its top where its first piece starts,
// for the next. Each text is cut after its own last line that fits (its first line
// stays wherever it ends); any other piece that the cut would cross goes whole onto
// the next page, unless it starts the band: then a frame is cut in two, and what
// cannot be cut stays where it is.
Banda partir_banda(Banda& b, qreal cabe)
{
    constexpr qreal HOLGURA = 0.5;
    qreal corte = cabe;
    for (bool movido = true; movido;) {
        movido = false;
        for (const Pieza& p : b.piezas) {
            const QRectF caja = p.caja.normalized();
            if (p.lineas.isEmpty() && caja.top() > HOLGURA && caja.top() < corte - HOLGURA
                && caja.bottom() > corte + HOLGURA) {
                corte = caja.top();
                movido = true;
            }
        }
    }
    Banda resto;
    QVector<Pieza> aqui;
    qreal sube = corte; // the rest's top in this band
    for (Pieza& p : b.piezas) {
        const QRectF caja = p.caja.normalized();
        if (caja.top() > HOLGURA && caja.top() >= corte - HOLGURA) {
            sube = std::min(sube, caja.top());
            resto.piezas.push_back(std::move(p));
            continue;
        }
        if (!p.lineas.isEmpty()) {
            qsizetype n = 0;
            while (n < p.lineas.size()
                   && (arriba_linea(p.lineas[n]) + p.lineas[n].alto <= corte + HOLGURA
                       || arriba_linea(p.lineas[n]) <= HOLGURA))
                ++n;
            if (n == p.lineas.size()) {
                p.caja.setBottom(std::min(p.caja.bottom(), std::max(corte, caja.top())));
                aqui.push_back(std::move(p));
                continue;
            }
            Pieza sigue = p;
            sigue.lineas = p.lineas.mid(n);
            sigue.caja.setTop(arriba_linea(sigue.lineas.first()));
            sube = std::min(sube, sigue.caja.top());
            resto.piezas.push_back(std::move(sigue));
            if (n > 0) {
                p.lineas.resize(n);
                p.caja.setBottom(corte);
                aqui.push_back(std::move(p));
            }
            continue;
        }
        const bool marco = p.control.tipo == TipoControl::Rectangulo || p.control.tipo == TipoControl::Etiqueta
                           || p.control.tipo == TipoControl::Campo;
        if (marco && caja.bottom() > corte + HOLGURA) {
            Pieza sigue = p;
            sigue.caja.setTop(corte);
            resto.piezas.push_back(std::move(sigue));
            p.caja.setBottom(corte);
        }
        aqui.push_back(std::move(p));
    }
    resto.alto = b.alto - sube;
    for (Pieza& p : resto.piezas) {
        p.caja.translate(0, -sube);
        for (LineaColocada& l : p.lineas) l.origen.ry() -= sube;
    }
    resto.vacia = resto.piezas.isEmpty();
    b.piezas = std::move(aqui);
    b.alto = corte;
    b.vacia = b.piezas.isEmpty();
    return resto;
}

} // namespace

bool cabe_en_control(const Control& c, const QString& texto, const Fuente& fuente_informe)
{
    qreal alto = 0;
    bool cortada = false;
    lineas_de(c, texto, fuente_informe, alto, &cortada);
    return !cortada;
}

QString recortar_para_caber(const Control& c, const QString& texto, const QString& cola, const Fuente& fuente_informe)
{
    if (cabe_en_control(c, texto + cola, fuente_informe)) return texto;
    const QString puntos = QStringLiteral("...");
    auto recorte = [&](qsizetype n) {
        QString r = texto.left(n);
        // Cut after a whole word where there is one.
        if (n < texto.size() && !texto[n].isSpace()) {
            const qsizetype blanco = r.lastIndexOf(u' ');
            if (blanco > 0) r.truncate(blanco);
        }
        while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
        return r.isEmpty() ? r : r + puntos;
    };
    // The longest beginning that fits: the more text, the more lines.
    qsizetype bien = 0, mal = texto.size();
    while (mal - bien > 1) {
        const qsizetype medio = (bien + mal) / 2;
        if (cabe_en_control(c, recorte(medio) + cola, fuente_informe)) bien = medio;
        else mal = medio;
    }
    return recorte(bien);
}

// Laying out a report: one pass over the bands, placing each where it fits.
class Maquetador {
public:
    Maquetador(const Informe& i) : inf(i)
    {
        momento = inf.momento.isValid() ? inf.momento : QDateTime::currentDateTime();
        m.papel = inf.pagina.papel();
        izquierda = inf.pagina.margen_izquierdo;
        const Seccion& pie = inf.seccion(TipoSeccion::PiePagina);
        fondo = m.papel.height() - inf.pagina.margen_abajo - (pie.visible ? pie.alto : 0);
    }

    Maquetacion hacer()
    {
        const DatosInforme& d = inf.datos;
        Contexto general;
        if (d.filas.total() > 0) general = {&d.filas, 0, &d.filas, 0};
        contexto_pagina = general;
        abrir_pagina();
        colocar(TipoSeccion::CabeceraInforme, general, true);
        colocar(TipoSeccion::CabeceraPagina, general, true);
        inicio_cuerpo = y;
        if (d.agrupados()) {
            for (int p = 0; p < d.filas.total(); ++p) {
                const Contexto padre{&d.filas, p, &d.filas, p};
                colocar(TipoSeccion::CabeceraGrupo, padre);
                if (p < d.hijos_de.size())
                    for (int h : d.hijos_de[p]) colocar(TipoSeccion::Detalle, Contexto{&*d.hijos, h, &d.filas, p});
                colocar(TipoSeccion::PieGrupo, padre);
            }
        } else {
            for (int f = 0; f < d.filas.total(); ++f) colocar(TipoSeccion::Detalle, Contexto{&d.filas, f, &d.filas, f});
        }
        colocar(TipoSeccion::PieInforme, general);
        cerrar_pagina();
        m.paginas = pagina;
        // Now the number of pages is known.
        for (int i : con_codigos) {
            Pieza& p = m.piezas[i];
            const QString t = resolver_codigos(p.control.texto, momento, inf.titulo, p.pagina, m.paginas);
            qreal alto = 0;
            const QPointF base = p.caja.topLeft();
            p.lineas = lineas_de(p.control, t, inf.fuente, alto);
            for (LineaColocada& l : p.lineas) l.origen += base;
            p.control.texto = t;
        }
        return std::move(m);
    }

private:
    const Informe& inf;
    Maquetacion m;
    QDateTime momento;
    qreal izquierda = 0, fondo = 0, y = 0, inicio_cuerpo = 0;
    int pagina = 0;
    bool salto_pendiente = false;
    Contexto contexto_pagina;
    QVector<int> con_codigos; // pieces whose text holds %p or %P

    Banda componer(const Seccion& s, const Contexto& x)
    {
        Banda b;
        b.alto = s.alto;
        struct Previa {
            const Control* c;
            QString texto;
            QVector<LineaColocada> lineas;
            qreal alto;        // after growing
            qreal crecido = 0; // growth
            qreal desplazado = 0;
        };
        QVector<Previa> previas;
        previas.reserve(int(s.controles().size()));
        for (const Control& c : s.controles()) {
            if (!c.visible) continue;
            if (!c.si_columna.isEmpty()) {
                Control k;
                k.columna = c.si_columna;
                k.del_grupo = c.del_grupo;
                const QVariant v = valor_campo(k, x);
                if (v.isNull() || !v.isValid() || v.toDouble() == 0) continue;
            }
            Previa p{&c, {}, {}, qreal(c.alto)};
            if (c.tipo == TipoControl::Etiqueta || c.tipo == TipoControl::Campo) {
                p.texto = c.tipo == TipoControl::Campo ? formatear_valor(valor_campo(c, x), c.formato)
                                                       : resolver_codigos(c.texto, momento, inf.titulo, 0, 0);
                qreal alto_texto = 0;
                p.lineas = lineas_de(c, p.texto, inf.fuente, alto_texto);
                if (c.crece && alto_texto > c.alto) {
                    p.crecido = alto_texto - c.alto;
                    p.alto = alto_texto;
                }
            }
            previas.push_back(std::move(p));
        }
        // Growing controls push down what starts below their bottom.
        QVector<int> crecen;
        for (int i = 0; i < previas.size(); ++i)
            if (previas[i].crecido > 0) crecen.push_back(i);
        std::sort(crecen.begin(), crecen.end(),
                  [&](int a, int c) { return previas[a].c->arriba < previas[c].c->arriba; });
        qreal extra = 0;
        auto empuje = [&](const Control& c, int excepto) {
            qreal d = 0;
            for (int g : crecen) {
                if (g == excepto) continue;
                const Previa& pg = previas[g];
                if (pg.c->arriba + pg.c->alto <= c.arriba) d = std::max(d, pg.desplazado + pg.crecido);
            }
            return d;
        };
        for (int g : crecen) {
            previas[g].desplazado = empuje(*previas[g].c, g);
            extra = std::max(extra, previas[g].desplazado + previas[g].crecido);
        }
        for (int i = 0; i < previas.size(); ++i)
            if (previas[i].crecido <= 0) previas[i].desplazado = empuje(*previas[i].c, i);
        // A frame drawn around a growing text grows with it: its bottom stays as far
        // under the text's as it was laid out.
        for (Previa& p : previas) {
            if (p.c->tipo != TipoControl::Rectangulo) continue;
            const Control& r = *p.c;
            for (int g : crecen) {
                const Control& t = *previas[g].c;
                const bool dentro = t.arriba >= r.arriba && t.arriba + t.alto <= r.arriba + r.alto
                                    && t.izquierda < r.izquierda + r.ancho && t.izquierda + t.ancho > r.izquierda;
                if (dentro)
                    p.alto = std::max(p.alto, r.alto + previas[g].desplazado + previas[g].crecido - p.desplazado);
            }
        }
        b.alto += extra;

        for (Previa& p : previas) {
            const Control& c = *p.c;
            const bool es_texto = c.tipo == TipoControl::Etiqueta || c.tipo == TipoControl::Campo;
            if (c.tipo == TipoControl::Imagen && c.imagen.isNull() && !c.con_borde) continue;
            if (es_texto && p.lineas.isEmpty() && !c.opaco && !c.con_borde) continue;
            Pieza pz;
            pz.seccion = s.nombre;
            pz.control = c;
            if (es_texto) pz.control.texto = p.texto;
            pz.caja = QRectF(c.izquierda, c.arriba + p.desplazado, c.ancho, p.alto);
            pz.lineas = std::move(p.lineas);
            for (LineaColocada& l : pz.lineas) l.origen += pz.caja.topLeft();
            if (c.tipo == TipoControl::Etiqueta && tiene_codigos_pagina(c.texto)) pz.control.texto = c.texto;
            b.piezas.push_back(std::move(pz));
            b.vacia = false;
        }
        return b;
    }

    void poner(Banda& b, qreal arriba)
    {
        const QPointF d(izquierda, arriba);
        for (Pieza& p : b.piezas) {
            p.pagina = pagina;
            p.caja.translate(d);
            for (LineaColocada& l : p.lineas) l.origen += d;
            if (p.control.tipo == TipoControl::Etiqueta && tiene_codigos_pagina(p.control.texto))
                con_codigos.push_back(m.piezas.size());
            m.piezas.push_back(std::move(p));
        }
    }

    void colocar(TipoSeccion t, const Contexto& x, bool fija = false)
    {
        const Seccion& s = inf.seccion(t);
        if (!s.visible) return;
        if (s.alto <= 0 && s.controles().empty()) return;
        Banda b = componer(s, x);
        if (!fija) {
            if (salto_pendiente && y > inicio_cuerpo && !b.vacia) nueva_pagina();
            if (y + b.alto > fondo + 0.5 && y > inicio_cuerpo) {
                // A band with nothing to print does not open a page of its own, but it
                // still ends this one: the next band is not pressed against the one above.
                if (b.vacia) {
                    y = std::max(y, fondo);
                    return;
                }
                nueva_pagina();
            }
            if (!b.vacia) salto_pendiente = false;
            // A band taller than the page goes on over the next pages, whole.
            while (!b.vacia && y + b.alto > fondo + 0.5 && fondo - y >= 1) {
                Banda resto = partir_banda(b, fondo - y);
                poner(b, y);
                if (resto.vacia) {
                    // Only room left: it ends the page.
                    y = fondo;
                    b = Banda{};
                    break;
                }
                nueva_pagina();
                b = std::move(resto);
            }
        }
        poner(b, y);
        y += b.alto;
        if (s.salto_despues && !fija) salto_pendiente = true;
    }

    void abrir_pagina()
    {
        ++pagina;
        y = inf.pagina.margen_arriba;
    }

    void cerrar_pagina()
    {
        const Seccion& pie = inf.seccion(TipoSeccion::PiePagina);
        if (!pie.visible || (pie.alto <= 0 && pie.controles().empty())) return;
        Banda b = componer(pie, contexto_pagina);
        poner(b, fondo);
    }

    void nueva_pagina()
    {
        cerrar_pagina();
        abrir_pagina();
        colocar(TipoSeccion::CabeceraPagina, contexto_pagina, true);
        inicio_cuerpo = y;
    }
};

Maquetacion Informe::maquetar() const { return Maquetador(*this).hacer(); }

} // namespace velmora
