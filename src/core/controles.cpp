#include "core/controles.h"

#include "core/aplicacion.h"
#include "core/avisos.h"
#include "core/lectura_aparte.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/filas_leidas.h"
#include "data/formatos.h"
#include "data/registro_fallos.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <utility>

namespace velmora {

namespace {

// A drop-down list's property: the user typed into its box since its item last changed
// or the screen last set its text.
constexpr char kTecleado[] = "velmora_tecleado";

// Rows of each block a list's entries are made from while the reader reads on.
constexpr qint64 kFilasPorBloque = 1024;

// A click on a picture or label: a left press and its release, both inside it.
class ClicEnControl final : public QObject {
public:
    ClicEnControl(QWidget* control, std::function<void()> accion) : QObject(control), accion_(std::move(accion))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto != parent()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto* raton = static_cast<const QMouseEvent*>(e);
            if (raton->button() == Qt::LeftButton) pulsado_ = dentro(raton);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* raton = static_cast<const QMouseEvent*>(e);
            if (raton->button() != Qt::LeftButton || !std::exchange(pulsado_, false) || !dentro(raton)) return false;
            clic_en_control(objeto);
            accion_();
            return true;
        }
        case QEvent::Hide: pulsado_ = false; return false;
        default: return false;
        }
    }

private:
    bool dentro(const QMouseEvent* raton) const
    {
        return static_cast<const QWidget*>(parent())->rect().contains(raton->position().toPoint());
    }
    std::function<void()> accion_;
    bool pulsado_ = false;
};

class ListaDesplegable final : public Desplegable {
public:
    // Typed text is never added to the list: an editable box offers only what its
    // screen put there, and Enter on a text that names no item chooses nothing.
    explicit ListaDesplegable(QWidget* padre) : Desplegable(padre)
    {
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, this, [this] { setProperty(kTecleado, QVariant()); });
        connect(this, &QComboBox::currentIndexChanged, this, [this] { setProperty(kTecleado, QVariant()); });
    }

    // The open list is as wide as its longest item, never cut: a narrow box of long
    // addresses would elide them in the middle, hiding the house number.
    void showPopup() override
    {
        QAbstractItemView* v = view();
        v->setTextElideMode(Qt::ElideNone);
        const QFontMetrics letra(v->font());
        int texto = 0;
        for (int i = 0; i < count(); ++i) texto = std::max(texto, letra.horizontalAdvance(itemText(i)));
        // The item's text margins, the frame and a scroll bar beside the items.
        const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1)
                           + 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
        v->setMinimumWidth(texto + margen);
        QComboBox::showPopup();
    }

protected:
    // The edit box a screen gives the list (setEditable) is watched before the user can type in it.
    void showEvent(QShowEvent* e) override
    {
        vigilar_caja();
        QComboBox::showEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        vigilar_caja();
        QComboBox::focusInEvent(e);
    }

    // The box hands its focus loss to its edit box, whose "editing finished" makes the
    // box choose the item its text names; unheard, the box stays as it is.
    void focusOutEvent(QFocusEvent* e) override
    {
        const QSignalBlocker callada(lineEdit());
        QComboBox::focusOutEvent(e);
    }

    // The arrow keys and the wheel step from the item the box shows, typed or set by
    // the screen, not from one current before it.
    void keyPressEvent(QKeyEvent* e) override
    {
        vigilar_caja();
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enter_escoge_lo_mostrado(e)) return;
        const bool arriba = e->key() == Qt::Key_Up || e->key() == Qt::Key_PageUp;
        const bool abajo = e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown;
        if ((arriba || abajo) && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            && !paso_desde_lo_mostrado(e, arriba))
            return;
        QComboBox::keyPressEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override
    {
        // As Qt's box takes a turn: only with its list closed and where the style lets the wheel step.
        QStyleOptionComboBox opcion;
        initStyleOption(&opcion);
        const int giro = e->angleDelta().y();
        if (giro != 0 && !view()->isVisible()
            && style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &opcion, this)
            && !paso_desde_lo_mostrado(e, giro > 0))
            return;
        QComboBox::wheelEvent(e);
    }

private:
    void vigilar_caja()
    {
        QLineEdit* caja = lineEdit();
        if (!caja || caja == vigilada_) return;
        vigilada_ = caja;
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& texto) {
            tecleado_ = texto;
            setProperty(kTecleado, true);
        });
        // A text the screen sets while the user is elsewhere (a picker's choice) is no
        // typing; the text the user just typed is, whichever window is active (its change
        // is told after its edit).
        connect(caja, &QLineEdit::textChanged, this, [this, caja](const QString& texto) {
            const QWidget* foco = QApplication::focusWidget();
            if (texto != tecleado_ && foco != this && foco != caja) setProperty(kTecleado, QVariant());
        });
    }

    QLineEdit* vigilada_ = nullptr;
    QString tecleado_; // the text the user's last edit left

    // Enter on a typed text that shows an item chooses it, as a choice from the list does:
    // Qt's box compares the text with the stored one, which a separator shown as a blank
    // never matches. The key then goes on as it would (to the screen, which moves on),
    // with the box's own handling of it kept quiet: it would choose the item again.
    bool enter_escoge_lo_mostrado(QKeyEvent* e)
    {
        if (!isEditable() || view()->isVisible() || currentText().isEmpty()) return false;
        const int i = elemento_mostrado(this);
        if (i < 0) return false;
        setCurrentIndex(i);
        emit activated(i);
        emit textActivated(itemText(i));
        const QSignalBlocker callada(lineEdit());
        QComboBox::keyPressEvent(e);
        return true;
    }

    // Before a step of an editable box: the item its text names becomes current, quietly,
    // so that the box steps from it. A text that names no item is stepped from here, and
    // false says the step is done.
    bool paso_desde_lo_mostrado(QEvent* e, bool arriba)
    {
        if (!isEditable()) return true;
        const int i = elemento_mostrado(this);
        if (i < 0) {
            paso_desde_texto_ajeno(e, arriba);
            return false;
        }
        if (i != currentIndex()) {
            const QSignalBlocker callada(this);
            setCurrentIndex(i);
        }
        return true;
    }

    // A typed text that names no item: a year outside a list of years steps to the
    // list's year next to it; any other text has no item to step from, so Down gives
    // the first item and Up nothing.
    void paso_desde_texto_ajeno(QEvent* e, bool arriba)
    {
        e->accept();
        int menores = 0; // items before the text
        bool ok = false;
        const int anio = QComboBox::currentText().trimmed().toInt(&ok);
        for (int k = 0; ok && k < count(); ++k) {
            const int item = itemText(k).toInt(&ok);
            if (ok && k > 0 && item <= itemText(k - 1).toInt()) ok = false; // not a list of years
            if (ok && item < anio) menores = k + 1;
        }
        if (!ok) menores = 0;
        const int destino = arriba ? menores - 1 : menores;
        if (destino < 0 || destino >= count()) return;
        setCurrentIndex(destino);
        emit activated(destino);
        emit textActivated(itemText(destino));
    }
};

} // namespace

Desplegable* nueva_lista_desplegable(QWidget* padre) { return new ListaDesplegable(padre); }

int elemento_mostrado(const QComboBox* lista)
{
    const QString texto = lista->currentText();
    // Whether item i shows the text, compared as `caso` says: its text, or for an editable
    // box its text as the box's one-line rule leaves it.
    const auto muestra = [&](int i, Qt::CaseSensitivity caso) {
        const QString t = lista->itemText(i);
        return texto.compare(t, caso) == 0
               || (lista->isEditable() && texto.compare(sin_caracteres_control(t), caso) == 0);
    };
    // One rule, case blind: of the items the text names, the one spelt as typed, then
    // any; the current item first of each.
    const int actual = lista->currentIndex();
    for (const Qt::CaseSensitivity caso : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        if (actual >= 0 && muestra(actual, caso)) return actual;
        for (int i = 0; i < lista->count(); ++i)
            if (muestra(i, caso)) return i;
    }
    return -1;
}

bool muestra_lo_escogido(const QComboBox* lista)
{
    // What the screen set stands until the user types over it; then only its current
    // item, shown as typed.
    if (!lista->isEditable() || !lista->property(kTecleado).toBool()) return true;
    const int actual = lista->currentIndex();
    return actual >= 0 && elemento_mostrado(lista) == actual;
}

void poner_texto_lista(QComboBox* lista, const QString& texto)
{
    lista->setProperty(kTecleado, QVariant());
    if (lista->lineEdit()) olvidar_guardado(lista->lineEdit());
    const int i = lista->findText(texto, Qt::MatchExactly);
    lista->setCurrentIndex(i);
    if (i < 0 && lista->isEditable()) lista->setEditText(texto);
}

QStandardItem* elemento_lista(const QString& texto, const QVariant& dato)
{
    auto* item = new QStandardItem(texto);
    item->setData(dato, Qt::UserRole);
    return item;
}

void llenar_lista(QComboBox* lista, QList<QStandardItem*> elementos)
{
    lista->clear();
    auto* modelo = qobject_cast<QStandardItemModel*>(lista->model());
    if (modelo && lista->modelColumn() == 0 && !lista->rootModelIndex().isValid()) {
        modelo->invisibleRootItem()->appendRows(elementos);
        return;
    }
    for (QStandardItem* e : elementos) {
        lista->addItem(e->text(), e->data(Qt::UserRole));
        delete e;
    }
}

void llenar_lista_aparte(QComboBox* lista, const std::function<Cursor()>& abrir)
{
    QList<QStandardItem*> items;
    const auto anadir = [&items](auto& filas) {
        while (filas.siguiente()) items << elemento_lista(filas.texto(1), filas.entero(0));
    };
    try {
        if (!se_lee_aparte()) {
            Cursor c = abrir();
            anadir(c);
        } else {
            LecturaAparte lectura(abrir, kFilasPorBloque);
            const auto recibir = [&] {
                while (const std::unique_ptr<FilasLeidas> b = lectura.tomar()) {
                    // Read again on copies, the rows differ from the first ones given.
                    if (b->nueva_lista()) {
                        qDeleteAll(items);
                        items.clear();
                    }
                    anadir(*b);
                }
            };
            lectura.esperar(-1, recibir);
            // The blocks given at the end, and the reader's failure after them.
            recibir();
        }
    } catch (...) {
        qDeleteAll(items);
        throw;
    }
    llenar_lista(lista, std::move(items));
}

void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}

void ajustar_a_texto(QWidget* w)
{
    int necesario = 0;
    Qt::Alignment alineacion = Qt::AlignLeft;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return;
        const QMargins m = l->contentsMargins();
        necesario = l->fontMetrics().size(Qt::TextShowMnemonic, l->text()).width() + m.left() + m.right()
                    + 2 * l->frameWidth() + 2 * std::max(0, l->indent());
        alineacion = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    } else {
        necesario = w->sizeHint().width();
    }
    const int falta = necesario - w->width();
    if (falta <= 0) return;
    int x = w->x();
    if (alineacion & Qt::AlignRight) x -= falta;
    else if (alineacion & Qt::AlignHCenter) x -= falta / 2;
    w->setGeometry(std::max(0, x), w->y(), necesario, w->height());
}

void ajustar_alto_a_textos(QLabel* etiqueta, const QStringList& textos)
{
    const QMargins m = etiqueta->contentsMargins();
    const int marco = 2 * etiqueta->frameWidth() + 2 * std::max(0, etiqueta->margin());
    const QRect caja(0, 0, etiqueta->width() - m.left() - m.right() - marco, QWIDGETSIZE_MAX);
    int necesario = 0;
    for (const bool negrita : {false, true}) {
        QFont letra = etiqueta->font();
        letra.setBold(negrita);
        const QFontMetrics medida(letra);
        for (const QString& t : textos)
            necesario = std::max(necesario, medida.boundingRect(caja, Qt::TextWordWrap, t).height());
    }
    necesario += m.top() + m.bottom() + marco;
    if (necesario > etiqueta->height()) etiqueta->resize(etiqueta->width(), necesario);
}

namespace {

// The whole text of a label poner_texto_en_lineas laid out, laid out again as it changes size or font.
class TextoEnLineas final : public QObject {
public:
    explicit TextoEnLineas(QLabel* etiqueta) : QObject(etiqueta), etiqueta_(etiqueta)
    {
        setObjectName(QStringLiteral("velmora_texto_en_lineas"));
        etiqueta->setWordWrap(false);
        etiqueta->setTextFormat(Qt::PlainText);
        etiqueta->installEventFilter(this);
    }
    void poner(const QString& texto)
    {
        texto_ = sin_caracteres_control(texto);
        colocar();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto == etiqueta_ && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange)) colocar();
        return false;
    }

private:
    void colocar()
    {
        const QRect caja = etiqueta_->contentsRect().marginsRemoved(
            QMargins(etiqueta_->margin(), etiqueta_->margin(), etiqueta_->margin(), etiqueta_->margin()));
        const int ancho = std::max(1, caja.width());
        const QFontMetrics medida(etiqueta_->font());
        const int caben = std::max(1, caja.height() / std::max(1, medida.lineSpacing()));
        const QStringList partes = partir_en_lineas(texto_, etiqueta_->font(), ancho);
        QStringList lineas;
        bool cortado = false;
        qsizetype desde = 0;
        for (const QString& parte : partes) {
            if (lineas.size() + 1 == caben) {
                // The last line the label holds takes the rest, cut with its mark when longer.
                const QString resto = texto_.mid(desde).trimmed();
                lineas << medida.elidedText(resto, Qt::ElideRight, ancho);
                cortado = lineas.back() != resto;
                break;
            }
            lineas << parte.trimmed();
            desde += parte.size();
        }
        etiqueta_->setText(lineas.join(u'\n'));
        etiqueta_->setToolTip(cortado ? texto_de_aviso(texto_) : QString());
    }

    QLabel* etiqueta_;
    QString texto_;
};

} // namespace

void poner_texto_en_lineas(QLabel* etiqueta, const QString& texto)
{
    QObject* hecho = etiqueta->findChild<QObject*>(QStringLiteral("velmora_texto_en_lineas"),
                                                   Qt::FindDirectChildrenOnly);
    auto* lineas = hecho ? static_cast<TextoEnLineas*>(hecho) : new TextoEnLineas(etiqueta);
    lineas->poner(texto);
}

void poner_rotulo(QAbstractButton* boton, const QString& texto)
{
    const QString linea = sin_caracteres_control(texto);
    QStyleOptionButton opcion;
    opcion.initFrom(boton);
    opcion.rect = boton->rect();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(boton)) contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(boton)) contenido = QStyle::SE_RadioButtonContents;
    const int ancho = boton->style()->subElementRect(contenido, &opcion, boton).width();
    const QString mostrado = boton->fontMetrics().elidedText(linea, Qt::ElideRight, std::max(1, ancho));
    boton->setText(QString(mostrado).replace(u'&', QStringLiteral("&&")));
    boton->setToolTip(mostrado != linea ? texto_de_aviso(linea) : QString());
}

QLabel* crear_etiqueta(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                       int ancho, int alto)
{
    auto* l = crear_control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    l->setText(titulo);
    return l;
}

QPushButton* crear_boton(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto)
{
    auto* b = crear_control<QPushButton>(padre, nombre, izquierda, arriba, ancho, alto);
    b->setText(titulo);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* crear_casilla(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto)
{
    auto* c = crear_control<QCheckBox>(padre, nombre, izquierda, arriba, ancho, alto);
    c->setText(titulo);
    return c;
}

void ventana_fija(QWidget* pantalla, int ancho, int alto)
{
    pantalla->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
    pantalla->setFixedSize(px(ancho), px(alto));
}

QMenuBar* crear_barra_menu(QWidget* pantalla, int alto)
{
    auto* m = new QMenuBar(pantalla);
    m->setNativeMenuBar(false);
    m->setGeometry(0, 0, pantalla->width(), px(alto));
    return m;
}

void colorear_fondo(QWidget* w, const QString& color)
{
    pintar_control(w, color, QPalette::Window);
    pintar_control(w, color, QPalette::Button);
}

void mostrar_error(const QString& descripcion, Icono icono)
{
    mensaje(QStringLiteral("Ocurrió un Error: ") + descripcion, Botones::Aceptar, icono);
}

void mostrar_error(const ErrorBD& e, Icono icono)
{
    // What the user does not read (the engine's own words) goes to the log.
    if (!e.detalle().isEmpty()) registrar_fallo(e);
    mostrar_error(e.descripcion(), icono);
}

} // namespace velmora

namespace velmora {

QFont letra(const QString& familia, double puntos, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void al_pulsar(QWidget* control, std::function<void()> accion) { new ClicEnControl(control, std::move(accion)); }

QLabel* crear_muestra_color(QWidget* padre, const QString& nombre, int izquierda, int arriba, int alto)
{
    auto* l = crear_control<QLabel>(padre, nombre, izquierda, arriba, 1890, alto);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void pintar_control(QWidget* w, const QString& color, QPalette::ColorRole papel)
{
    if (color.isEmpty()) return;
    QPalette p = w->palette();
    p.setColor(papel, color_de(color));
    w->setPalette(p);
    if (papel == QPalette::Window || papel == QPalette::Button) w->setAutoFillBackground(true);
}

QWidget* crear_cuerpo_ventana(QDialog* pantalla, const QString& nombre_menu, int ancho, int alto)
{
    pantalla->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* menu = new QMenuBar(pantalla);
    menu->setObjectName(QStringLiteral("Menu"));
    menu->setNativeMenuBar(false);
    QAction* cerrar = menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(nombre_menu);
    QObject::connect(cerrar, &QAction::triggered, pantalla, &QWidget::close);
    const int alto_menu = menu->sizeHint().height();
    menu->setGeometry(0, 0, px(ancho), alto_menu);
    auto* cuerpo = new QWidget(pantalla);
    cuerpo->setObjectName(QStringLiteral("Cuerpo"));
    cuerpo->setGeometry(0, alto_menu, px(ancho), px(alto));
    pantalla->setFixedSize(px(ancho), alto_menu + px(alto));
    return cuerpo;
}

QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho, int izquierda, int arriba, int alto)
{
    QLabel* l = crear_etiqueta(cuerpo, QStringLiteral("Label_Titulo"), texto, izquierda, arriba, ancho, alto);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    return l;
}

void poner_negrita(QWidget* w, int aumento)
{
    QFont f = w->font();
    f.setBold(true);
    if (aumento) f.setPointSize(f.pointSize() + aumento);
    w->setFont(f);
}

std::optional<double> convertir_numero(QString& texto)
{
    try {
        return numero_tecleado(texto);
    } catch (const NumeroNoValido& e) {
        mensaje(e.texto(), Botones::Aceptar, Icono::Ninguno);
        return std::nullopt;
    }
}

namespace {

std::optional<double> convertir_en_rango(QString& texto, const QString& campo, ImporteGrande::Causa causa)
{
    try {
        return importe_tecleado(texto, campo, causa);
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
    } catch (const NumeroNoValido& e) {
        mensaje(e.texto(), Botones::Aceptar, Icono::Ninguno);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> convertir_importe(QString& texto, const QString& campo)
{
    return convertir_en_rango(texto, campo, ImporteGrande::Causa::Importe);
}

std::optional<double> convertir_porcentaje(QString& texto, const QString& campo)
{
    return convertir_en_rango(texto, campo, ImporteGrande::Causa::Porcentaje);
}

void avisar_importe_grande(const ImporteGrande& e) { mensaje(e.texto(), Botones::Aceptar, Icono::Critico); }

std::optional<double> convertir_numero(QLineEdit* caja)
{
    QString texto = caja->text();
    const bool vacia = texto.isEmpty();
    const auto n = convertir_numero(texto);
    if (vacia) caja->setText(texto);
    return n;
}

std::optional<double> convertir_importe(QLineEdit* caja, const QString& campo)
{
    QString texto = caja->text();
    const bool vacia = texto.isEmpty();
    const auto n = convertir_importe(texto, campo);
    if (vacia) caja->setText(texto);
    return n;
}

double redondear_numero(QLineEdit* caja)
{
    QString texto = caja->text();
    const bool vacia = texto.isEmpty();
    const double n = redondear_numero(texto);
    if (vacia) caja->setText(texto);
    return n;
}

QLabel* crear_rotulo(QWidget* padre, const QString& nombre, const QString& texto, int derecha, int arriba, int ancho)
{
    QLabel* l = crear_etiqueta(padre, nombre, texto, derecha - ancho, arriba, ancho, 285);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    return l;
}

CajaTexto* crear_caja(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho)
{
    auto* t = crear_control<CajaTexto>(padre, nombre, izquierda, arriba, ancho, 315);
    t->setFont(letra(QStringLiteral("Verdana"), 8.25));
    return t;
}

QToolButton* crear_boton_icono(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, int izquierda,
                               int arriba, const QString& ayuda)
{
    auto* b = crear_control<QToolButton>(padre, nombre, izquierda, arriba, 450, 420);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoRaise(true);
    b->setToolTip(ayuda);
    return b;
}

} // namespace velmora
