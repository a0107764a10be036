/*
 * Shows a month's appointments with a list widget in each calendar cell. rellenar_mes appends one
 * item per appointment and keeps its id in the item's data, so limpiar_lista has to run on a cell
 * before it is filled again. A double-click passes that id to the agenda, while Command_Concetar
 * opens the agenda screen without setting an id.
 */
#include "occupancy/ficha_calendario_citas.h"

#include "agenda/agenda_servicios.h"
#include "core/avisos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "data/paleta.h"
#include "data/traspasos_agenda.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

Ficha_Calendario_Citas::Ficha_Calendario_Citas(QWidget* padre) : Calendario_Mes(padre)
{
    setObjectName(QStringLiteral("Ficha_Calendario_Citas"));
    setWindowTitle(QStringLiteral("Velmora - Calendario de Citas"));
    Command_Concetar = crear_boton(Combo_Mes->parentWidget(), QStringLiteral("Command_Concetar"),
                                   QStringLiteral("Concertar Cita"), 5145, 45, 1890, 360);
    Command_Concetar->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    connect(Command_Concetar, &QPushButton::clicked, this, &Ficha_Calendario_Citas::Command_Concetar_Click);
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        auto* l = new QListWidget;
        l->setFont(letra(QStringLiteral("Tahoma"), 8.25));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setAutoFillBackground(true);
        poner_lista(k, l);
        // A click shows the whole line as the tooltip of a narrow cell.
        connect(l, &QListWidget::itemClicked, l,
                [l](QListWidgetItem* i) { l->setToolTip(i ? texto_de_aviso(i->text()) : QString()); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this, k](QListWidgetItem*) { List_DblClick(k); });
    }
}

QListWidget* Ficha_Calendario_Citas::lista(int k) const { return static_cast<QListWidget*>(List[k]); }

// Colours the button here rather than in the constructor, so it takes the palette in force when
// the screen loads.
void Ficha_Calendario_Citas::cargar()
{
    pintar_control(Command_Concetar, g_paleta.color_resalte);
    Calendario_Mes::cargar();
}

void Ficha_Calendario_Citas::limpiar_lista(int k) { lista(k)->clear(); }

void Ficha_Calendario_Citas::rellenar_mes(const DisposicionMes& d)
{
    // d can be captured by reference because leer_aparte hands back the finished result, while d
    // is still alive.
    const auto dias = leer_aparte([&d] { return citas_por_dia(d.anio, d.mes); });
    for (int dia = 1; dia <= d.dias; ++dia) {
        QListWidget* l = lista(d.celda_de_dia(dia));
        for (const CitaCalendario& c : dias[dia]) {
            // Passing l to the constructor appends the item and gives the list its ownership;
            // clear() later deletes it.
            auto* i = new QListWidgetItem(linea_cita(c), l);
            i->setData(Qt::UserRole, c.id);
        }
        if (!dias[dia].isEmpty()) pintar_control(l, g_paleta.color_seleccion, QPalette::Base);
    }
}

void Ficha_Calendario_Citas::List_DblClick(int k)
{
    const QListWidgetItem* i = lista(k)->currentItem();
    // An item can stay current after losing its selection; such an item opens nothing.
    if (!i || !i->isSelected()) return;
    g_agenda.id_cita = QString::number(i->data(Qt::UserRole).toLongLong());
    ver_cita(g_agenda.id_cita, this);
}

void Ficha_Calendario_Citas::Command_Concetar_Click() { abrir_pantalla(QStringLiteral("Ficha_Agenda"), this); }

} // namespace velmora
