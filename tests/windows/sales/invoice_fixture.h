#pragma once
// A fresh installation with two customers and three uninvoiced delivery notes, made as rows: K1's
// notes 1 (119.40) and 2 (59.20), K2's note 3 (10.00), their lines at 19 % and without VAT.
#include "books/console/firm.h"

namespace zop::windows::sales::test {

class InvoiceFirm : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.valu (sif_va, naz_va, dni_va) VALUES ('T30', 'trideset dni', 30), "
                "('T8', 'osem dni', 8)");
        c->exec(
            "INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, naz_pl_pp, nas_pl_pp, posta_pl_pp, "
            "kraj_pl_pp, sif_va, davcna_st, davcni_zav) VALUES "
            "('K1', 'Trgovina Ena', 'Glavna 1', 'Plačnik Ena d.o.o.', 'Cesta 7', 1000, 'Ljubljana', 'T30', "
            "'12345678', 1), ('K2', 'Kupec Dva', 'Stranska 2', '', '', 0, '', 'T8', '', 0)");
        c->exec("INSERT INTO dobapart (sif_dok, sif_pp, datum_dok, davek, znesek, sif_ra) VALUES "
                "(1, 'K1', '2026-03-02', 1900, 11940, 0), (2, 'K1', '2026-03-03', 760, 5920, 0), "
                "(3, 'K2', '2026-03-04', 0, 1000, 0)");
        // kolicina ×1000, cena ×100, davek (per unit) ×10^10, znesek ×100, stopnja_da ×100
        c->exec("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena, davek, znesek, sif_da, "
                "stopnja_da) VALUES "
                "(1, 'A1', 'Čaj zeleni', 10000, 1000, 19000000000, 11900, '1', 1900), "
                "(1, 'A2', 'Šivanka', 1000, 40, 0, 40, 'BREZ', 0), "
                "(2, 'A1', 'Čaj zeleni', 4000, 1000, 19000000000, 4760, '1', 1900), "
                "(2, 'A2', 'Šivanka', 2000, 580, 0, 1160, 'BREZ', 0), "
                "(3, 'A2', 'Šivanka', 1000, 1000, 0, 1000, 'BREZ', 0)");
    }
    std::int64_t number(const char* sql) { return one(sql).toLongLong(); }
    // sif_ra of notes 1, 2 and 3.
    QString attachedTo() {
        return one("SELECT group_concat(sif_ra, ',') FROM (SELECT sif_ra FROM dobapart ORDER BY sif_dok)");
    }
};

} // namespace zop::windows::sales::test
