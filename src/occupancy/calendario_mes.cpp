/*
 * Lays out a month as a grid of framed day cells and leaves what goes into them to the derived
 * screen. The constructor makes the menu, the two lists and the cells; the derived constructor
 * then hands over one list per cell through poner_lista. cargar fills the month and year choices
 * and draws today's month, while later picks go through mostrar_mes. Both end in construir, which
 * stores the layout in disposicion_, empties and refills the lists, and has colocar_celdas place
 * everything. Resizing reuses the stored layout without reading data again.
 */
#include "occupancy/calendario_mes.h"

#include "core/controles.h"
#include "core/listas_meses.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "occupancy/ocupacion_dias_datos.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300;
constexpr int ANCHO = 11880, ALTO = 8190;

int a_px(double twips) { return int(twips / 15.0 + 0.5); }

void colocar_twips(QWidget* w, const Rectangulo& r)
{
    w->setGeometry(a_px(r.izquierda), a_px(r.arriba), a_px(r.ancho), a_px(r.alto));
}

} // namespace

Calendario_Mes::Calendario_Mes(QWidget* padre) : Pantalla(padre)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    resize(px(ANCHO), px(ALTO));
    Menu = crear_barra_menu(this, ALTO_MENU);
    Salir = Menu->addAction(QStringLiteral("Cerrar"));
    Salir->setObjectName(QStringLiteral("Salir"));
    connect(Salir, &QAction::triggered, this, &QDialog::close);

    // Everything but the menu bar lives in this widget, so the coordinates below start under the
    // menu.
    cuerpo_ = new QWidget(this);
    cuerpo_->setObjectName(QStringLiteral("cuerpo"));
    QWidget* c = cuerpo_;
    Label_Mes = crear_etiqueta(c, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 120, 120, 810, 225);
    Combo_Mes = crear_control<Desplegable>(c, QStringLiteral("Combo_Mes"), 960, 75, 1905, 315);
    Label_Año = crear_etiqueta(c, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 2925, 120, 810, 225);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 3780, 75, 1245, 315);
    for (QLabel* l : {Label_Mes, Label_Año}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(letra(QStringLiteral("Verdana"), 8.25));
    }
    for (Desplegable* cb : {Combo_Mes, Combo_Año}) {
        cb->setEditable(true);
        cb->setFont(letra(QStringLiteral("Verdana"), 8.25));
        // A pick rebuilds; typing alone counts at the next pick.
        al_escoger(cb, this, [this](int) { mostrar_mes(); });
    }

    Picture_Calendario = crear_control<QFrame>(c, QStringLiteral("Picture_Calendario"), 60, 465, ANCHO - 100,
                                               ALTO - 565);
    Picture_Calendario->setAutoFillBackground(true);
    // The unaccented names make the object names, the accented ones are what the user reads. Both
    // run in the order of Label_Dias.
    static const char* const dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    static const char* const titulos[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
    for (int d = 0; d < 7; ++d) {
        QLabel* l = crear_etiqueta(Picture_Calendario, QStringLiteral("Label_") + QString::fromUtf8(dias[d]),
                                   QString::fromUtf8(titulos[d]), 50 + d * 1500, 60, 1500, 225);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(letra(QStringLiteral("Verdana"), 9.75, true));
        // Without the fill the Window colour set below would not be painted.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, d == 6 ? QColor(192, 0, 0) : QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        Label_Dias[d] = l;
    }
    // All the frames start at the same spot; colocar_celdas spreads them out. Index 0 of Frame
    // stays null so that k is the cell number.
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        auto* f = crear_control<QGroupBox>(Picture_Calendario, QStringLiteral("Frame_%1").arg(k), 50, 315, 1500, 1200);
        f->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
        f->setTitle(QStringLiteral("Frame"));
        f->setAutoFillBackground(true);
        Frame[k] = f;
    }
    maximizar(this);
}

// Frame[k] must exist already, which holds in a derived constructor because the base one has run.
// The frame becomes the Qt parent and so deletes the list.
void Calendario_Mes::poner_lista(int k, QWidget* lista)
{
    lista->setParent(Frame[k]);
    lista->setObjectName(QStringLiteral("List_%1").arg(k));
    List[k] = lista;
}

void Calendario_Mes::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Picture_Calendario, g_paleta.color_fondo, QPalette::Window);
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) pintar_control(Frame[k], g_paleta.color_fondo, QPalette::Window);
    rellenar_lista_meses(Combo_Mes);
    // The same month calendar shows appointments or arrivals and departures.
    rellenar_lista_anios(Combo_Año,
                         {{"alquilados", "fecha_desde"}, {"reservas", "fecha_desde"}, {"citas", "fecha_cita"}});
    const QDate hoy = QDate::currentDate();
    poner_texto_lista(Combo_Mes, mes_actual());
    poner_texto_lista(Combo_Año, QString::number(hoy.year()));
    construir(hoy.year(), hoy.month());
}

void Calendario_Mes::mostrar_mes()
{
    // A pick that arrives while a month is being built waits for the next pick.
    if (construyendo_) return;
    // A blank list falls back to today, and the text is written back so that the lists name the
    // month drawn.
    if (Combo_Año->currentText().isEmpty()) poner_texto_lista(Combo_Año, QString::number(QDate::currentDate().year()));
    if (Combo_Mes->currentText().isEmpty()) poner_texto_lista(Combo_Mes, mes_actual());
    QString error;
    const std::optional<MesElegido> m = leer_mes_elegido(Combo_Mes->currentText(), Combo_Año->currentText(), &error);
    if (!m) {
        // The month shown stays.
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    construir(m->anio, m->mes);
}

// construyendo_ stays set until the cells are placed, so mostrar_mes ignores picks during the fill
// and during an error message.
void Calendario_Mes::construir(int anio, int mes)
{
    construyendo_ = true;
    Picture_Calendario->hide();
    disposicion_ = disponer_mes(anio, mes);
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        // Hidden cells are emptied too, or entries of an earlier month would reappear when a later
        // month uses them.
        limpiar_lista(k);
        pintar_control(List[k], g_paleta.color_fila_impar, QPalette::Base);
        const int dia = disposicion_.dia_de_celda[k];
        Frame[k]->setTitle(dia ? QString::number(dia) : QStringLiteral("Frame"));
        Frame[k]->setVisible(dia != 0);
    }
    try {
        rellenar_mes(disposicion_);
    } catch (const ErrorBD& e) {
        // The cells stay empty; the user is told why.
        mostrar_error(e, Icono::Ninguno);
    }
    Picture_Calendario->show();
    // Needed even when the window has not changed size: a month that gains or loses the sixth row
    // changes the height of every row.
    colocar_celdas();
    construyendo_ = false;
}

void Calendario_Mes::resizeEvent(QResizeEvent* e)
{
    Pantalla::resizeEvent(e);
    colocar_celdas();
}

void Calendario_Mes::colocar_celdas()
{
    // The maximum keeps the height at 0 when the window is shorter than the menu bar.
    cuerpo_->setGeometry(0, px(ALTO_MENU), width(), std::max(0, height() - px(ALTO_MENU)));
    // The outer size, title bar and borders included, is what gets measured, turned from pixels
    // into twips: 800 pixels are 12000.
    const QSize exterior = frameGeometry().size();
    const MedidasCalendario m = medir_calendario(exterior.width() * 15.0, exterior.height() * 15.0,
                                                 disposicion_.sexta_fila());
    colocar_twips(Picture_Calendario, m.panel);
    for (int d = 0; d < 7; ++d) colocar_twips(Label_Dias[d], m.cabecera(d));
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        colocar_twips(Frame[k], m.celda(k));
        // Lists arrive only with the derived constructor, so a placement before that finds null
        // entries.
        if (List[k]) colocar_twips(List[k], m.lista(k));
    }
}

} // namespace velmora
