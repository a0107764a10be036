#pragma once
// Ficha_Remesas_Recibos: a month's receipts paid by bank debit become a Norma 19 file.

#include "core/cajas.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/ini.h"

class QProgressBar;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Remesas_Recibos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Remesas_Recibos(QWidget* padre = nullptr);

    enum Columna { ColMarca, ColReferencia, ColNombre, ColConcepto, ColCuenta, ColImporte };

    QLabel* Label_Titulo = nullptr;
    CajaTexto* Nombre_Presentador = nullptr;
    CajaTexto* NIF_Presentador = nullptr;
    CajaTexto* Sufijo_Presentador = nullptr;
    CajaTexto* Nombre_Ordenante = nullptr;
    CajaTexto* Nif_Ordenante = nullptr;
    CajaTexto* Sufijo_Ordenante = nullptr;
    CajaTexto* Cuenta_Ordenante = nullptr;
    CajaTexto* Text_Oficina = nullptr; // captioned "Entidad:"
    CajaTexto* Text_Entidad = nullptr; // captioned "Oficina:"
    CajaTexto* Text_Fecha_Emision = nullptr;
    CajaTexto* Text_Fecha_Orden = nullptr;
    CajaTexto* Text_Extension = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QPushButton* Command_Añadir = nullptr;
    GridLista* grid_recibos = nullptr;
    QPushButton* Command_Generar = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // over Command_Imprimir while the list is written
    QFrame* Picture_Nuevo = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    CajaTexto* Text_Nombre = nullptr;
    CajaTexto* Text_Referencia = nullptr;
    CajaTexto* Text_Cuenta_Cliente = nullptr;
    CajaTexto* Text_Concepto_Cliente = nullptr;
    CajaTexto* Text_Importe = nullptr;
    QPushButton* Command_Guardar = nullptr;

    void cargar_recibos_mes();

protected:
    void cargar() override;

private:
    void leer_configuracion_remesa();
    // The settings file's keys with the values of their boxes.
    ClavesIni claves_en_pantalla() const;
    // The keys as the boxes were given them (or last saved): a save writes only what
    // differs from them.
    ClavesIni claves_leidas_;
    void configurar_grid_remesa();
    void generar();
    void anadir_recibo();
    void cambiar_conceptos(int columna);
};

} // namespace velmora
