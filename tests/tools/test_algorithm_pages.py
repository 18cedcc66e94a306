"""Outside check of the analysis modules' algorithm description pages: python3's html.parser
reads each page the probe writes and finds its document-type line, content-type meta and
title, one table with its attributes, the module's parameter rows with the same number of
cells on each, the labels and full names in order, the formula lines in their rows, the line
breaks after the table, and plain ASCII outside the spike page; the dose-response page has an
empty body."""
import html.parser
import os
import subprocess
import sys
import tempfile

DOCTYPE = 'DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN"'
NBSP = "\u00a0"

# Page -> (title, has doctype, charset or None, full width, three breaks after the table,
# rows). A row: (label, full name or None for two-cell rows, formula line or None).
ECG_ROWS = [("Time @R", None, None), ("R-R Interval", None, None), ("HR", None, "60/(R-R Interval)"),
            ("Delta RR", None, None), ("PR", None, "Qbegin - Pbegin"), ("QRS", None, "Send - Qbegin"),
            ("QT", None, "Tend - Qbegin"), ("QAT", None, "Tpeak - Q"), ("QTc", None, None),
            ("QR", None, "R - Qbegin"), ("ST", None, "Tbegin - Send"), ("T Duration", None, "Tend - Tbegin"),
            ("P Duration", None, "Pend - Pbegin"), ("TP Duration", None, None), ("QATN", None, None)]
ECG_ROWS += [(w + " Amplitude", None, None) for w in "PQRST"]
ECG_ROWS += [("ST Height", None, None), ("QR Amp.", None, None), ("T Area", None, None)]
ECG_ROWS += [(l, None, None) for l in ["Pb-R", "P-R", "Pe-R", "Qb-R", "Q-R", "S-R", "Se-R", "Tb-R", "T-R", "Te-R"]]
ECG_ROWS += [("IsoAmp", None, None)]

PV_ROWS = [(l, None, f) for l, f in [
    ("ES", None), ("ED", None), ("HR", None), ("ESP", None), ("EDP", None), ("Pmax", None), ("Pmin", None),
    ("dPmax,dPmin,", None), ("Vmax", None), ("Vmin", None), ("ESV", None), ("EDV", None), ("SV", "(ESV-EDV)."),
    ("CO", "SV*HR."), ("EF", "100*SV/EDV."), ("SW", None), ("MaxPwr", None), ("PlPwr", "MaxPwr/(EDV*EDV)"),
    ("EA", "ESP/SV."), ("PVA", None), ("PE", None), ("Efficiency (Eff)", "SW/PVA"),
    ("Tau Weiss", "P(t) = Aexp(-t/Tau)"), ("Tau Logistic", "P(t)= Aexp(-t/Tau) + B"),
    ("Tau Glantz", "Regression of dP/dt Vs Pressure"), ("Tau Mirsky (ms)", None),
    ("ESPVR", "sqrt(b*b -4*a*c)"), ("EDPVR Fit", "P = a*exp(b*V)"), ("Beta", None), ("BetaW", None), ("E(t)", None)]]
PV_FORMULAS = ["pv_ratio = p_normalized/v_normalized", "mmHg*ul/sec", "(133/1000000)", "mmHg*ml/sec", "(133/1000)",
               "mJoules = mWatts.s", "Pes = a*Ves*Ves + b*Ves + c", "P = a*exp(b*V) +c"]

BP_ROWS = [("HR", "Heart Rate", "60/period of each cycle."), ("es_index", "ES location", None),
           ("ed_index", "ED location", None), ("lvedp_index", "LVEDP location", None),
           ("ESP", "End Systolic Pressure", None), ("EDP", "End Diastolic Pressure", None),
           ("Pmax", "Maximum Pressure", None), ("Pmin", "Minimum Pressure", None), ("dPmax,dPmin,", "", None),
           ("Pmean", "Mean Pressure", None), ("MAP", "Mean Arterial Pressure", "1/3 Systolic + 2/3 Diastolic"),
           ("CI", "Contractility Index", "Max_dpdt / (pressure at max_dpdt_index)"),
           ("RI", "Relaxation Index", "Min_dpdt / (pressure at min_dpdt_index)"), ("PH", "Pulse Height", "Pmax-Pmin"),
           ("ESP-EDP", "Developed pressure", None), ("LVEDP", "LVEDP Pressure", None), ("Notch", "Notch Pressure", None),
           ("DURs", "Systolic Duration", None), ("DURd", "Diastolic Duration", None), ("DURc", "Cycle Duration", None),
           ("TT Peak", "Time to peak", None), ("ET", "Ejection time", None), ("%Rec", "Percent Recovery", None),
           ("TTI", "Tension-Time Index", None), ("RT", "Relaxation time", None), ("dPdT A,B", "", None),
           ("IVT", "Isovolumetric time", None), ("Tau W", "Tau Weiss", "P(t) = Aexp(-t/Tau)"),
           ("Tau L", "Tau Logistic", "P(t)= Aexp(-t/Tau) + B"), ("Tau G", "Tau Glantz", "Regression of dP/dt Vs Pressure"),
           ("Tau M", "Tau Mirsky;", None)]

AP_ROWS = [("Period", "Period", None), ("Rate", "Rate", None), ("Max", "Maximum", None), ("Min", "Minimum", None),
           ("EDV", "EDV", None), ("dAPmax,dAPmin,", "", None), ("Plto", "Plateau Voltage", None),
           ("Amp", "Amplitude", "Plto - EDV"), ("Rec1", "Recovery 1", None), ("Rec2", "Recovery 2", None),
           ("Rec3", "Recovery 3", None), ("RiseT", "Rise Time", None), ("DUR", "Cycle Duration", None)]

CA_ROWS = [("Freq", "Rate", "60/period of each cycle."), ("Max", "Maximum", None), ("Min", "Minimum", None),
           ("Max Slope,", "Max of Derivative", None), ("Min Slope,", "Min of Derivative", None), ("Mean", "Mean", None),
           ("Amplitude", "Pulse Height", "Max-Min"), ("Rise", "Rise Time", None), ("Fall", "Fall Time", None),
           ("Period", "Cycle Duration", None), ("Area", "", None), ("dPdT A,B", "", None),
           ("Tau W", "Tau Weiss", "P(t) = Aexp(-t/Tau)"), ("Tau L", "Tau Logistic", "P(t)= Aexp(-t/Tau) + B"),
           ("Tau G", "Tau Glantz", None), ("Tau M", "Tau Mirsky;", None)]

LC_ROWS = [("Period", "Period", None), ("Inst Frequency", "Inst.Freq", None), ("Amplitude", "Amplitude", None),
           ("Baseline Period", "time", None), ("EDV", "EDV", None), ("dFmax", "Max of Derivative", None),
           ("dFmin", "minimum of Derivative", None), ("AmpInstFreq", "Amp*InstantenousFreq", None),
           ("Amp*AvgFreq", "Amp*AverageFreq", None), ("Sys. Area", "Systolic Area", None),
           ("Diast. Area", "Diastolic Area", None), ("Sys. Dur", "Systolic Duration", None),
           ("Dias. Dur", "Diastolic Duration", None), ("Cycle Dur.", "Cycle Duration", None)]

RESP_ROWS = [("Rate", "Breathing Rate", None), ("VE", "Minute Vol (VE)", "VT*Rate"), ("VT", "Tidal Vol.", None),
             ("PIF", "Peak Inspiratory Flow", None), ("PEF", "Peak Expiratory Flow", None),
             ("Insp. T", "Inspiration Time", None), ("Exp. T", "Expiration Time", None),
             ("FIT", "Fractional Inspiratory Time", "Inspiration Time/(Inspiration Time + Expiration Time)"),
             ("Apneic T", "Apneic Time", None), ("Compliance", "Dynamic Compliance", "(deltaV/deltaP) at zero flow pt"),
             ("Resistance", "Dynamic Resistance", "(deltaP/deltaF) at isovolume pts"),
             ("Conductance", "Dynamic Conductance", "(deltaF/deltaP) at isovolume pts")]

MB_FORMULAS = {"RER": "VCO2/VO2", "REE (kcal/24hr)": "(3.94 VO2 + 1.1 VCO2)*1.44"}
MB_ROWS = [(l, None, MB_FORMULAS.get(l)) for l in
           ["Time", "HR", "Abs.VO2", "Abs.VCO2", "Rel.VO2", "Rel.VCO2", "RER", "REE (kcal/24hr)", "TV", "VI", "VE",
            "RR", "Watts", "HR", "METS", "Min O2 conc", "Max CO2 conc"]]
MC_ROWS = [(l, None, MB_FORMULAS.get(l)) for l in
           ["Abs.VO2", "Abs.VCO2", "Rel.VO2", "Rel.VCO2", "RER", "REE (kcal/24hr)", "METS", "Min O2 conc",
            "Max CO2 conc", "VE", "Watts", "HR"]]
SPIKE_ROWS = [(l, None, None) for l in ["Type", "Height", "Width"]] + \
             [(p + ":" + w, None, None) for w in ["Freq", "Period", "Count"] for p in "BSR"]
ERP_ROWS = [("Stim", None, None), ("Time @Stim", None, None), ("Peak Amplitude", None, None),
            ("Time &Peak", None, None)]
ERG_ROWS = [("A", "A wave", None), ("B", "B wave", None), ("Time at A", "Time at A", None),
            ("Time at B", "Time at B", None)]

LATIN = "ISO-8859-1"
PAGES = {
    "ECG_Algorithms": ("ECG Algorithms", True, "windows-1252", True, False, ECG_ROWS),
    "PV_Algorithms": ("PVLoop Algorithms", True, LATIN, True, False, PV_ROWS),
    "AP_Algorithms": ("Action Potentials Algorithms", True, LATIN, False, False, AP_ROWS),
    "ERG_Algorithms": ("ERG Algorithms", True, LATIN, False, True, ERG_ROWS),
    "MB_Algorithms": ("Metabolic BbyB Algorithms", True, LATIN, True, False, MB_ROWS),
    "MC_Algorithms": ("Metabolic Mixing Chamber Algorithms", True, LATIN, True, False, MC_ROWS),
    "DR_Algorithms": ("Dose Response Algorithms", True, LATIN, False, False, None),
    "SPIKE_Algorithms": ("Spike Sorting Algorithms", True, LATIN, False, True, SPIKE_ROWS),
    "CA_Algorithms": ("Calcium Transients Algorithms", False, None, False, False, CA_ROWS),
    "RESP_Algorithms": ("Respiration Algorithms", True, LATIN, False, True, RESP_ROWS),
    "BP_Algorithms": ("BP Algorithms", True, LATIN, False, False, BP_ROWS),
    "ERP_Algorithms": ("ERP Algorithms", True, LATIN, False, True, ERP_ROWS),
    "LC_Algorithms": ("Lymphatic Contractions Algorithms", False, LATIN, False, False, LC_ROWS),
}
# Full names the Parts describe rather than quote: any text will do.
DESCRIBED_NAMES = {("BP_Algorithms", "dPmax,dPmin,"), ("AP_Algorithms", "dAPmax,dAPmin,")}


class PageReader(html.parser.HTMLParser):
    """Collects what the checks look at: declarations, metas, the title, tables, rows of
    cell texts, the body's text and what follows the last table."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.decls, self.metas, self.tables, self.rows = [], [], [], []
        self.title, self.body_text = "", ""
        self.stack, self.cell = [], None
        self.after_table = []

    def handle_decl(self, decl):
        self.decls.append(decl)

    def handle_starttag(self, tag, attrs):
        if tag == "meta":
            self.metas.append(dict(attrs))
        elif tag == "table":
            self.tables.append(dict(attrs))
            self.after_table = []
        elif tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
        elif tag == "br" and self.tables and "table" not in self.stack:
            self.after_table.append("br")
        if tag not in ("meta", "br"):
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None
        if tag in self.stack:
            while self.stack.pop() != tag:
                pass

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.stack and self.stack[-1] == "title":
            self.title += data
        if "body" in self.stack:
            self.body_text += data
            if self.tables and "table" not in self.stack and data.strip():
                self.after_table.append("text")


def check_page(name, text, failures):
    def fail(what):
        failures.append("%s: %s" % (name, what))

    title, has_doctype, charset, full, breaks, rows = PAGES[name]
    reader = PageReader()
    reader.feed(text)
    reader.close()
    if (reader.decls == [DOCTYPE]) != has_doctype or len(reader.decls) > 1:
        fail("document-type lines %r" % reader.decls)
    expected_metas = [{"http-equiv": "content-type", "content": "text/html; charset=" + charset}] if charset else []
    if reader.metas != expected_metas:
        fail("metas %r" % reader.metas)
    if reader.title != title:
        fail("title %r" % reader.title)
    if name != "SPIKE_Algorithms" and not text.isascii():
        fail("characters beyond ASCII")
    if rows is None:
        if reader.tables or reader.body_text.strip() or "<body></body>" not in text:
            fail("the body is not empty")
        return
    attrs = {"border": "1", "cellpadding": "2", "cellspacing": "2"}
    if full:
        attrs["width"] = "100%"
    if reader.tables != [attrs]:
        fail("tables %r" % reader.tables)
    if len(reader.rows) != len(rows):
        fail("%d rows, not %d" % (len(reader.rows), len(rows)))
        return
    cells = 2 if rows[0][1] is None else 3
    for i, (found, (label, full_name, formula)) in enumerate(zip(reader.rows, rows)):
        texts = [c.strip(" \t\n" + NBSP) for c in found]
        if len(texts) != cells:
            fail("row %d has %d cells" % (i, len(texts)))
            continue
        if texts[0] != label:
            fail("row %d label %r, not %r" % (i, texts[0], label))
        if full_name is not None and (name, label) not in DESCRIBED_NAMES and texts[1] != full_name:
            fail("row %d full name %r, not %r" % (i, texts[1], full_name))
        if formula and formula not in texts[-1]:
            fail("row %d lacks %r" % (i, formula))
    wants = ["br", "br", "br"] if breaks else []
    if reader.after_table != wants:
        fail("after the table %r" % reader.after_table)
    if name == "PV_Algorithms":
        for formula in PV_FORMULAS:
            if formula not in reader.body_text:
                fail("lacks %r" % formula)
        if "<i>" not in text:
            fail("no note in italics")
    if name == "ERP_Algorithms" and "Time &amp;Peak" not in text:
        fail("the ERP label is not written 'Time &amp;Peak'")
    if name == "SPIKE_Algorithms" and (NBSP not in text or "&nbsp;" in text):
        fail("non-breaking spaces are not written as characters")


def main():
    build = sys.argv[1]
    probe = os.path.join(build, "tests", "tools", "algorithm_pages_probe", "algorithm_pages_probe")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        written = subprocess.run([probe, folder], capture_output=True, text=True, check=True).stdout.split()
        if sorted(written) != sorted(n + ".html" for n in PAGES):
            failures.append("probe wrote %r" % written)
        for name in PAGES:
            path = os.path.join(folder, name + ".html")
            if not os.path.exists(path):
                continue
            with open(path, "rb") as f:
                text = f.read().decode("utf-8")
            check_page(name, text, failures)
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print("%d pages checked" % len(PAGES))


if __name__ == "__main__":
    main()
