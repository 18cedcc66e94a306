"""EDF and EDF+ files read through EDFlib (the C library of libedf1/libedf-dev, called with
ctypes): the header fields of every signal and each signal's samples as EDFlib converts
them to physical values."""
import ctypes
import ctypes.util

MAX_SIGNALS = 640
MAX_ANNOTATION_LEN = 512
DO_NOT_READ_ANNOTATIONS = 0


class SignalParam(ctypes.Structure):
    _fields_ = [("label", ctypes.c_char * 17), ("smp_in_file", ctypes.c_longlong), ("phys_max", ctypes.c_double),
                ("phys_min", ctypes.c_double), ("dig_max", ctypes.c_int), ("dig_min", ctypes.c_int),
                ("smp_in_datarecord", ctypes.c_int), ("physdimension", ctypes.c_char * 9),
                ("prefilter", ctypes.c_char * 81), ("transducer", ctypes.c_char * 81)]


class Header(ctypes.Structure):
    _fields_ = [("handle", ctypes.c_int), ("filetype", ctypes.c_int), ("edfsignals", ctypes.c_int),
                ("file_duration", ctypes.c_longlong), ("startdate_day", ctypes.c_int),
                ("startdate_month", ctypes.c_int), ("startdate_year", ctypes.c_int),
                ("starttime_subsecond", ctypes.c_longlong), ("starttime_second", ctypes.c_int),
                ("starttime_minute", ctypes.c_int), ("starttime_hour", ctypes.c_int),
                ("patient", ctypes.c_char * 81), ("recording", ctypes.c_char * 81),
                ("patientcode", ctypes.c_char * 81), ("gender", ctypes.c_char * 16),
                ("birthdate", ctypes.c_char * 16), ("birthdate_day", ctypes.c_int),
                ("birthdate_month", ctypes.c_int), ("birthdate_year", ctypes.c_int),
                ("patient_name", ctypes.c_char * 81), ("patient_additional", ctypes.c_char * 81),
                ("admincode", ctypes.c_char * 81), ("technician", ctypes.c_char * 81),
                ("equipment", ctypes.c_char * 81), ("recording_additional", ctypes.c_char * 81),
                ("datarecord_duration", ctypes.c_longlong), ("datarecords_in_file", ctypes.c_longlong),
                ("annotations_in_file", ctypes.c_longlong), ("signalparam", SignalParam * MAX_SIGNALS)]


def library():
    """EDFlib, or None when it is not installed."""
    for name in ("libedf.so.1", ctypes.util.find_library("edf"), "libedf.so"):
        if not name:
            continue
        try:
            edf = ctypes.CDLL(name)
        except OSError:
            continue
        edf.edfopen_file_readonly.argtypes = [ctypes.c_char_p, ctypes.POINTER(Header), ctypes.c_int]
        edf.edfread_physical_samples.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                 ctypes.POINTER(ctypes.c_double)]
        edf.edfclose_file.argtypes = [ctypes.c_int]
        return edf
    return None


def read(edf, path):
    """(header, [samples of each signal as lists of floats]); raises ValueError when EDFlib
    refuses the file."""
    header = Header()
    handle = edf.edfopen_file_readonly(path.encode(), ctypes.byref(header), DO_NOT_READ_ANNOTATIONS)
    if handle < 0:
        raise ValueError("EDFlib refuses %s (error %d)" % (path, header.filetype))
    try:
        signals = []
        for s in range(header.edfsignals):
            n = header.signalparam[s].smp_in_file
            buffer = (ctypes.c_double * n)()
            if edf.edfread_physical_samples(handle, s, n, buffer) != n:
                raise ValueError("EDFlib reads fewer than %d samples of signal %d" % (n, s))
            signals.append(list(buffer))
        return header, signals
    finally:
        edf.edfclose_file(handle)
