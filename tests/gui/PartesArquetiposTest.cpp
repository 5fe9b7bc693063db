// SPDX-License-Identifier: AGPL-3.0-or-later
// The archetype panels and the archetype catalogue, shown by themselves.
#include "PartesPrueba.h"

namespace varnolt::prueba {
namespace {

TEST_F(Partes, ArquetiposRowsHeadingsAndWidths) {
    ArquetiposDeMuestra();
    CargarMuestra();
    arquetipos = std::make_unique<gui::PanelArquetipos>(form, arq, nullptr, Ejecutar());
    arquetipos->resize(1200, 260);
    Mostrar(*arquetipos);
    QWidget* w = arquetipos.get();
    EXPECT_EQ(Filas(w, "LBArqTra"), form.LBArqTra.Items);
    EXPECT_EQ(Filas(w, "LBArqAsp"), form.LBArqAsp.Items);
    EXPECT_EQ(Filas(w, "LBArqNat"), form.LBArqNat.Items);
    EXPECT_EQ(Texto(w, "PanelArqTraLabel"), "El gestor (item en el cielo)");
    EXPECT_EQ(Texto(w, "PanelArqAspLabel"),
              std::string(15, ' ') + "La oportunidad (ángulo tránsito)");
    EXPECT_EQ(Texto(w, "PanelArqNatLabel"), "Elemento de vida (mandala natal)");
    struct B {
        const char* nombre;
        const char* texto;
        const char* pista;
    };
    const B botones[] = {{"SpeedButton2", "T", nullptr},
                         {"SpeedButton3", "N", nullptr},
                         {"SpeedButton8", "T", nullptr},
                         {"SpeedButton9", "N", nullptr},
                         {"SpeedButton10", "May.", "0,180,120,90"},
                         {"SpeedButton4", "T", nullptr},
                         {"SpeedButton5", "N", nullptr},
                         {"SpeedButton6", "SP", "Solo planetas"},
                         {"SpeedButton7", "SC", "Solo casas"}};
    for (const B& b : botones) {
        auto* boton = Hijo<QToolButton>(w, b.nombre);
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(S(boton->text()), b.texto);
        EXPECT_TRUE(boton->isVisible());
        if (b.pista != nullptr) {
            EXPECT_EQ(S(boton->toolTip()), b.pista);
        }
    }
    // The aspect panel's buttons sit in the room its blanks leave.
    auto* may = Hijo<QToolButton>(w, "SpeedButton10");
    auto* cabecera = Hijo<QLabel>(w, "PanelArqAspLabel");
    const int inicioTexto =
        cabecera->fontMetrics().horizontalAdvance(QString(15, QLatin1Char(' '))) +
        cabecera->indent() + cabecera->contentsMargins().left();
    EXPECT_LE(may->geometry().right(), inicioTexto);

    // Without widths set, 0.35 W, 0.25 W and the rest.
    EXPECT_EQ(arquetipos->PanelArqTra()->geometry(), QRect(0, 0, 420, 260));
    EXPECT_EQ(arquetipos->PanelArqAsp()->geometry(), QRect(420, 0, 300, 260));
    EXPECT_EQ(arquetipos->PanelArqNat()->geometry(), QRect(720, 0, 480, 260));
    arquetipos->Anchos(400, 290, 510);
    EXPECT_EQ(arquetipos->PanelArqAsp()->geometry(), QRect(400, 0, 290, 260));
    EXPECT_EQ(arquetipos->PanelArqNat()->geometry(), QRect(690, 0, 510, 260));

    // Lists: multi-select, rows of 20 on RGB(255,255,232).
    for (const char* nombre : {"LBArqTra", "LBArqAsp", "LBArqNat"}) {
        auto* l = Hijo<ListaVarnolt>(w, nombre);
        EXPECT_EQ(l->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(l->RectFila(0).height(), 20);
        EXPECT_EQ(Pixel(w, nombre, 0, 1), QColor(255, 255, 232)) << nombre;
    }
    Pulsar(w, "SpeedButton10");
    Pulsar(w, "SpeedButton3");
    ClicFila(w, "LBArqTra", 0);
    ClicFila(w, "LBArqTra", 2, Qt::ControlModifier);
    ClicFila(w, "LBArqNat", 1);
    Captura(*arquetipos, "PanelArquetipos");
}

TEST_F(Partes, ArquetiposClicksSelectItemsAndAngles) {
    CargarMuestra();
    arquetipos = std::make_unique<gui::PanelArquetipos>(form, arq, nullptr, Ejecutar());
    arquetipos->resize(1000, 300);
    Mostrar(*arquetipos);
    QWidget* w = arquetipos.get();
    ASSERT_GE(form.LBArqTra.Count(), 3);

    // A click selects the transit item: selection list, filter list, weighting.
    const std::string codigo = form.LBArqTra.CodigoFila(1);
    ClicFila(w, "LBArqTra", 1);
    EXPECT_EQ(form.Seleccion.ItemsTraSel, std::vector<std::string>{codigo});
    const int filaFiltro = form.LBItemTra.IndexOf(codigo);
    ASSERT_GE(filaFiltro, 0);
    EXPECT_TRUE(form.LBItemTra.IsSelected(filaFiltro));
    EXPECT_EQ(Seleccionadas(w, "LBArqTra"), std::vector<int>{1});
    EXPECT_EQ(Pixel(w, "LBArqTra", 1, 1), QColor(255, 128, 0));
    EXPECT_EQ(Pixel(w, "LBArqTra", 0, 1), QColor(255, 255, 232));
    EXPECT_TRUE(FilaTieneColor(w, "LBArqTra", 1, QColor(255, 255, 255)));

    // Ctrl adds a row; Ctrl on a selected row removes it again.
    const std::string otro = form.LBArqTra.CodigoFila(2);
    ClicFila(w, "LBArqTra", 2, Qt::ControlModifier);
    EXPECT_EQ(form.Seleccion.ItemsTraSel, (std::vector<std::string>{codigo, otro}));
    ClicFila(w, "LBArqTra", 1, Qt::ControlModifier);
    EXPECT_EQ(form.Seleccion.ItemsTraSel, std::vector<std::string>{otro});
    EXPECT_FALSE(form.LBItemTra.IsSelected(filaFiltro));

    // Natal rows (Tag 1) and angle rows (Tag 3) in their colours.
    ClicFila(w, "LBArqNat", 0);
    EXPECT_EQ(form.Seleccion.ItemsNatSel, std::vector<std::string>{form.LBArqNat.CodigoFila(0)});
    EXPECT_EQ(Pixel(w, "LBArqNat", 0, 1), QColor(0, 128, 255));
    ClicFila(w, "LBArqAsp", 0);
    EXPECT_EQ(form.Seleccion.AspectosSel, std::vector<std::string>{form.LBArqAsp.CodigoFila(0)});
    EXPECT_EQ(Pixel(w, "LBArqAsp", 0, 1), QColor(128, 0, 0));

    // The heading buttons run the filters' handlers; the lists follow.
    Pulsar(w, "SpeedButton2");  // transit "T"
    EXPECT_EQ(form.LBItemTra.SelCount(), form.LBItemTra.Count());
    EXPECT_EQ(static_cast<int>(Seleccionadas(w, "LBArqTra").size()), form.LBArqTra.Count());
    Pulsar(w, "SpeedButton3");  // transit "N"
    EXPECT_TRUE(form.Seleccion.ItemsTraSel.empty());
    EXPECT_TRUE(Seleccionadas(w, "LBArqTra").empty());
    Pulsar(w, "SpeedButton9");  // angles "N"
    EXPECT_TRUE(form.Seleccion.AspectosSel.empty());
    EXPECT_TRUE(Seleccionadas(w, "LBArqAsp").empty());
    Pulsar(w, "SpeedButton10");  // "May.": toggles 0, 180, 120, 90
    std::vector<std::string> mayores = form.Seleccion.AspectosSel;
    std::sort(mayores.begin(), mayores.end());
    EXPECT_EQ(mayores, (std::vector<std::string>{"0", "120", "180", "90"}));
    EXPECT_FALSE(Seleccionadas(w, "LBArqAsp").empty());
    for (int i : Seleccionadas(w, "LBArqAsp")) {
        const std::string k = form.LBArqAsp.CodigoFila(i);
        EXPECT_TRUE(k == "0" || k == "180" || k == "120" || k == "90") << k;
    }
    Pulsar(w, "SpeedButton10");  // pressed again: back to none
    EXPECT_TRUE(form.Seleccion.AspectosSel.empty());
    Pulsar(w, "SpeedButton8");  // angles "T"
    EXPECT_EQ(form.LBAspTra.SelCount(), form.LBAspTra.Count());
    EXPECT_EQ(static_cast<int>(Seleccionadas(w, "LBArqAsp").size()), form.LBArqAsp.Count());

    auto esCasa = [](const std::string& k) {
        return k.size() == 3 && k[0] == 'C' && isdigit(static_cast<unsigned char>(k[1]));
    };
    Pulsar(w, "SpeedButton5");  // natal "N"
    EXPECT_TRUE(form.Seleccion.ItemsNatSel.empty());
    EXPECT_TRUE(Seleccionadas(w, "LBArqNat").empty());
    Pulsar(w, "SpeedButton7");  // "SC": toggles the houses
    ASSERT_FALSE(form.Seleccion.ItemsNatSel.empty());
    for (const std::string& k : form.Seleccion.ItemsNatSel) {
        EXPECT_TRUE(esCasa(k)) << k;
    }
    ASSERT_FALSE(Seleccionadas(w, "LBArqNat").empty());
    for (int i : Seleccionadas(w, "LBArqNat")) {
        EXPECT_TRUE(esCasa(form.LBArqNat.CodigoFila(i))) << form.LBArqNat.CodigoFila(i);
    }
    Pulsar(w, "SpeedButton7");  // houses off again
    Pulsar(w, "SpeedButton6");  // "SP": toggles the planets
    ASSERT_FALSE(form.Seleccion.ItemsNatSel.empty());
    for (const std::string& k : form.Seleccion.ItemsNatSel) {
        EXPECT_FALSE(esCasa(k)) << k;
    }
    for (int i : Seleccionadas(w, "LBArqNat")) {
        EXPECT_FALSE(esCasa(form.LBArqNat.CodigoFila(i))) << form.LBArqNat.CodigoFila(i);
    }
    Pulsar(w, "SpeedButton4");  // natal "T"
    EXPECT_EQ(form.LBItemNat.SelCount(), form.LBItemNat.Count());
    EXPECT_TRUE(anfitrion.errores.empty());
}

TEST_F(Partes, ArquetiposRowWithoutKeyIsGreyAndDoesNothing) {
    CargarMuestra();
    form.LBArqTra.AddTermino("Sin texto", {"-", "Sin texto"});
    arquetipos = std::make_unique<gui::PanelArquetipos>(form, arq, nullptr, Ejecutar());
    arquetipos->resize(1000, 600);
    Mostrar(*arquetipos);
    QWidget* w = arquetipos.get();
    const int fila = form.LBArqTra.Count() - 1;
    ASSERT_EQ(Filas(w, "LBArqTra").back(), "Sin texto");
    ClicFila(w, "LBArqTra", fila);
    EXPECT_TRUE(form.Seleccion.ItemsTraSel.empty());
    EXPECT_EQ(Seleccionadas(w, "LBArqTra"), std::vector<int>{fila});
    // Selected or not, grey on RGB(255,255,232).
    EXPECT_EQ(Pixel(w, "LBArqTra", fila, 1), QColor(255, 255, 232));
    EXPECT_TRUE(FilaTieneColor(w, "LBArqTra", fila, QColor(128, 128, 128)));
    EXPECT_FALSE(FilaTieneColor(w, "LBArqTra", fila, QColor(255, 128, 0)));
}

// ---- Archetype catalogue ---------------------------------------------------

TEST_F(Partes, CatalogoListsChoosesAndPaints) {
    CarpetaTemporal carpeta;
    for (const char* nombre : {"completo.arq", "clase2.arq", "jup_ascii.arq"}) {
        fs::copy_file(Fixture(nombre), carpeta.ruta() / nombre);
    }
    if (fs::exists(VARNOLT_ARQ_MUESTRA)) {
        fs::copy_file(VARNOLT_ARQ_MUESTRA, carpeta.ruta() / "quillmere_C1_001_v.1.0.arq");
    }
    arq.CarpetaCatalogo = carpeta.ruta().string() + "/";
    CargarMuestra();
    AbrirContactos(2024, 3, 5);
    catalogo = std::make_unique<gui::PanelCatalogoArq>(form, arq, nullptr, Ejecutar());
    Mostrar(*catalogo);
    QWidget* w = catalogo.get();
    EXPECT_EQ(catalogo->size(), QSize(gui::PanelCatalogoArq::kAncho, 218));
    EXPECT_EQ(catalogo->minimumSize(), catalogo->maximumSize());
    EXPECT_TRUE(Filas(w, "LBDataArq").empty());

    // The host opens the window: the core rescans, the panel shows the rows.
    arq.SBLoadTermsClick(true);
    catalogo->Refrescar();
    const std::vector<std::string> filas = Filas(w, "LBDataArq");
    EXPECT_EQ(filas, arq.LBDataArq.Items);
    ASSERT_GE(filas.size(), 2u);  // clase2.arq is not listed
    EXPECT_EQ(arq.PlantillasArq.size(), filas.size() + 1);
    EXPECT_EQ(Hijo<ListaVarnolt>(w, "LBDataArq")->RectFila(0).height(), 16);
    // The sample file's entry shows whole.
    for (const std::string& f : filas) {
        if (f.find("quillmere") != std::string::npos) {
            auto* l = Hijo<ListaVarnolt>(w, "LBDataArq");
            EXPECT_LE(l->fontMetrics().horizontalAdvance(Q(f)), l->viewport()->width() - 6) << f;
        }
    }

    // Choosing jup_ascii.arq makes it the file in use; the detail follows.
    int fila = -1;
    for (size_t i = 0; i < arq.Entradas.size(); ++i) {
        if (arq.Entradas[i].Archivo.find("jup_ascii") != std::string::npos) {
            fila = static_cast<int>(i);
        }
    }
    ASSERT_GE(fila, 0);
    const std::string memoAntes = form.Detalle.MemoArq.at(1);
    ClicFila(w, "LBDataArq", fila);
    EXPECT_TRUE(anfitrion.errores.empty()) << anfitrion.errores.front();
    EXPECT_EQ(arq.ArchivoArq, (carpeta.ruta() / "jup_ascii.arq").string());
    EXPECT_EQ(Seleccionadas(w, "LBDataArq"), std::vector<int>{fila});
    EXPECT_NE(form.Detalle.MemoArq.at(1), memoAntes);

    // The chosen row blue on yellow, the others black on white, text 5 px in.
    EXPECT_EQ(Pixel(w, "LBDataArq", fila, 1), QColor(255, 255, 0));
    EXPECT_TRUE(FilaTieneColor(w, "LBDataArq", fila, QColor(0, 0, 255)));
    const int otra = fila == 0 ? 1 : 0;
    EXPECT_EQ(Pixel(w, "LBDataArq", otra, 1), QColor(255, 255, 255));
    EXPECT_FALSE(FilaTieneColor(w, "LBDataArq", otra, QColor(0, 0, 255)));
    {
        auto* l = Hijo<ListaVarnolt>(w, "LBDataArq");
        const QImage img = l->viewport()->grab().toImage();
        const QRect r = l->RectFila(otra);
        int primeraTinta = -1;
        for (int x = r.left(); x < r.right() && primeraTinta < 0; ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (img.pixelColor(x, y).lightness() < 160) {
                    primeraTinta = x - r.left();
                    break;
                }
            }
        }
        EXPECT_GE(primeraTinta, 5);
        EXPECT_LE(primeraTinta, 8);
    }
    Captura(*catalogo, "PanelCatalogoArq");

    // A file that vanished after the scan: the error reaches the host's box.
    fs::remove(carpeta.ruta() / "completo.arq");
    int filaCompleto = -1;
    for (size_t i = 0; i < arq.Entradas.size(); ++i) {
        if (arq.Entradas[i].Archivo.find("completo") != std::string::npos) {
            filaCompleto = static_cast<int>(i);
        }
    }
    ASSERT_GE(filaCompleto, 0);
    ClicFila(w, "LBDataArq", filaCompleto);
    ASSERT_EQ(anfitrion.errores.size(), 1u);
    EXPECT_EQ(anfitrion.errores[0],
              "Database " + (carpeta.ruta() / "completo.arq").string() + " does not exist");
}

TEST_F(Partes, DefaultExecutorShowsTheErrorBox) {
    CarpetaTemporal carpeta;
    fs::copy_file(Fixture("completo.arq"), carpeta.ruta() / "completo.arq");
    arq.CarpetaCatalogo = carpeta.ruta().string() + "/";
    arq.SBLoadTermsClick(true);
    catalogo = std::make_unique<gui::PanelCatalogoArq>(form, arq, nullptr);  // default
    Mostrar(*catalogo);
    fs::remove(carpeta.ruta() / "completo.arq");
    // The box is modal: a timer answers it as the user would.
    QString visto;
    QTimer respuesta;
    respuesta.setInterval(20);
    QObject::connect(&respuesta, &QTimer::timeout, [&visto, &respuesta] {
        for (QWidget* v : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(v);
            if (caja != nullptr && caja->isVisible()) {
                visto = caja->text();
                respuesta.stop();
                caja->accept();
                return;
            }
        }
    });
    respuesta.start();
    ClicFila(catalogo.get(), "LBDataArq", 0);
    EXPECT_EQ(S(visto),
              "Database " + (carpeta.ruta() / "completo.arq").string() + " does not exist");
}

}  // namespace
}  // namespace varnolt::prueba
