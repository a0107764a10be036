#pragma once
// Ficha_Remesas_SEPA: a month's receipts paid by bank debit become a SEPA
// direct-debit file; the remitted receipts can then be marked collected.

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

class Ficha_Remesas_SEPA : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Remesas_SEPA(QWidget* padre = nullptr);

    enum Columna {
        ColMarca,
        ColReferencia,
        ColNombre,
        ColConcepto,
        ColCuenta,
        ColImporte,
        ColIdPago,
        ColBic,
        ColCobrado
    };

    QLabel* Label_Titulo = nullptr;
    QToolButton* Picture_Informacion = nullptr;
    QFrame* Frame_Datos_SEPA = nullptr;
    QFrame* Frame_SEPA = nullptr;
    CajaFormato* Texto_Ayuda = nullptr;
    QPushButton* Command_Cerrar = nullptr;
    CajaTexto* Nombre_Presentador = nullptr;
    CajaTexto* Text_Identificador = nullptr;
    CajaTexto* Text_TipoAdeudos = nullptr;
    CajaTexto* Nombre_Acreedor = nullptr;
    CajaTexto* Pais_Acreedor = nullptr;
    CajaTexto* IBAN_Acreedor = nullptr;
    CajaTexto* BIC_Acreedor = nullptr;
    CajaTexto* Direccion_Acreedor = nullptr;
    CajaTexto* Poblacion_Acreedor = nullptr;
    CajaTexto* Text_Encoding = nullptr;
    CajaTexto* Text_ISO = nullptr;
    CajaTexto* Text_Fecha_Emision = nullptr;
    CajaTexto* Text_Fecha_Orden = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QPushButton* Command_Añadir = nullptr;
    GridLista* grid_recibos = nullptr;
    QPushButton* Command_Generar = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // over Command_Imprimir while the list is written
    QPushButton* Command_Exportar = nullptr;
    QLabel* Label_Total_Recibos = nullptr;
    QFrame* Picture_Nuevo = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    CajaTexto* Text_Nombre = nullptr;
    CajaTexto* Text_Referencia = nullptr;
    CajaTexto* Text_Cuenta_Cliente = nullptr;
    CajaTexto* Text_BIC = nullptr;
    CajaTexto* Text_Concepto_Cliente = nullptr;
    CajaTexto* Text_Importe = nullptr;
    QPushButton* Command_Guardar = nullptr;

    void cargar_recibos_mes();

protected:
    void cargar() override;
    void activar() override;

private:
    void leer_configuracion_sepa();
    // The settings file's keys with the values of their boxes.
    ClavesIni claves_en_pantalla() const;
    // The keys as the boxes were given them (or last saved): a save writes only what
    // differs from them.
    ClavesIni claves_leidas_;
    void configurar_grid();
    void calcular_n_total_recibos();
    void generar();
    void exportar();
    void anadir_recibo();
    void mostrar_ayuda();
    QString mes_cargado_, anio_cargado_;
    bool cargado_una_vez_ = false;
    bool ayuda_ofrecida_ = false;
};

} // namespace velmora
