"""Outside check of the calcium-transient, ECG, evoked-potential and electroretinogram
catalogs as translators get them: xgettext extracts an entry from every line of their text
tables except the empty unit of the ERG notes, which is stored as it stands; and each table
has its module's number of entries."""
import os

import test_analysis_catalog_messages as catalogs

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "base", "online",
                      "CZvoOnlineCalcDataWaveformCatalogs.cpp")

# Table name -> (entries, indices stored without the lookup).
TABLES = {
    "Online_CA_Long_Labels": (19, []),
    "Online_CA_Short_Labels": (19, []),
    "Online_CA_Units": (19, []),
    "Online_ECG_Long_Labels": (36, []),
    "Online_ECG_Short_Labels": (36, []),
    "Online_ERP_Long_Labels": (18, []),
    "Online_ERG_Short_Labels": (29, []),
    "Online_ERG_Units": (29, [6]),
}


if __name__ == "__main__":
    catalogs.check(SOURCE, TABLES)
