#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/query.h"

// The shared data module: the one database connection and every dataset and
// query that the windows share. It has no behaviour of its own; windows
// close, bind, open, read and edit its datasets. Built once at start-up
// before any window; nothing is opened until open().
class TvexmorDMForm {
  public:
    // Builds every named dataset and query on mainADOC; opens nothing.
    TvexmorDMForm();
    ~TvexmorDMForm();
    TvexmorDMForm(const TvexmorDMForm&) = delete;
    TvexmorDMForm& operator=(const TvexmorDMForm&) = delete;

    // Opens mainADOC on the database file with its key.
    void open(const QString& path, const QString& key);
    // Closes every dataset, then the connection (restore and compaction swap
    // the file between close() and open()).
    void close();

    // Every named dataset and query with its name (not ADOQ_change and
    // ADODS_list, which have no statement of their own).
    std::vector<std::pair<QString, Query*>> namedQueries() const { return named_; }

    Connection mainADOC;

  private:
    // Records a named dataset for namedQueries() and gives its statement.
    QString registered(const char* name, Query* query);
    std::vector<std::pair<QString, Query*>> named_;

  public:
    // The general-purpose query and dataset: their text is replaced before
    // each use, and nobody relies on what they held before.
    Query ADOQ_change{mainADOC};
    Query ADODS_list{mainADOC};

    // Whole-table datasets of the front desk (single-row settings tables read
    // their one row).
    Query ADODS_hysz{mainADOC, registered("ADODS_hysz", &ADODS_hysz)};
    Query ADODS_jszt{mainADOC, registered("ADODS_jszt", &ADODS_jszt)};
    Query ADODS_bc{mainADOC, registered("ADODS_bc", &ADODS_bc)};
    Query ADODS_jslx{mainADOC, registered("ADODS_jslx", &ADODS_jslx)};
    Query ADODS_qtjf{mainADOC, registered("ADODS_qtjf", &ADODS_qtjf)};
    Query ADODS_splb{mainADOC, registered("ADODS_splb", &ADODS_splb)};
    Query ADODS_xfsz{mainADOC, registered("ADODS_xfsz", &ADODS_xfsz)};
    Query ADODS_jsgl{mainADOC, registered("ADODS_jsgl", &ADODS_jsgl)};
    Query ADODS_listydbj{mainADOC, registered("ADODS_listydbj", &ADODS_listydbj)};
    Query ADODS_jstx{mainADOC, registered("ADODS_jstx", &ADODS_jstx)};
    Query ADODS_listkftx{mainADOC, registered("ADODS_listkftx", &ADODS_listkftx)};
    Query ADODS_listsplb{mainADOC, registered("ADODS_listsplb", &ADODS_listsplb)};
    Query ADODS_xzxf{mainADOC, registered("ADODS_xzxf", &ADODS_xzxf)};
    Query ADODS_listjstx{mainADOC, registered("ADODS_listjstx", &ADODS_listjstx)};
    Query ADODS_jspb{mainADOC, registered("ADODS_jspb", &ADODS_jspb)};
    Query ADODS_listgkxf{mainADOC, registered("ADODS_listgkxf", &ADODS_listgkxf)};
    Query ADODS_djq{mainADOC, registered("ADODS_djq", &ADODS_djq)};
    Query ADODS_hbq1{mainADOC, registered("ADODS_hbq1", &ADODS_hbq1)};
    Query ADODS_hbq2{mainADOC, registered("ADODS_hbq2", &ADODS_hbq2)};
    Query ADODS_tmpjzd{mainADOC, registered("ADODS_tmpjzd", &ADODS_tmpjzd)};
    Query ADODS_srtx{mainADOC, registered("ADODS_srtx", &ADODS_srtx)};
    Query ADODS_fysrhz{mainADOC, registered("ADODS_fysrhz", &ADODS_fysrhz)};
    Query ADODS_jyqk{mainADOC, registered("ADODS_jyqk", &ADODS_jyqk)};
    Query ADODS_tmpxsd{mainADOC, registered("ADODS_tmpxsd", &ADODS_tmpxsd)};
    Query ADODS_tmpydd{mainADOC, registered("ADODS_tmpydd", &ADODS_tmpydd)};
    Query ADODS_xzydbk{mainADOC, registered("ADODS_xzydbk", &ADODS_xzydbk)};
    Query ADODS_jzspq{mainADOC, registered("ADODS_jzspq", &ADODS_jzspq)};
    Query ADODS_kfspq{mainADOC, registered("ADODS_kfspq", &ADODS_kfspq)};
    Query ADODS_jcklx{mainADOC, registered("ADODS_jcklx", &ADODS_jcklx)};
    Query ADODS_tmpjcjzd{mainADOC, registered("ADODS_tmpjcjzd", &ADODS_tmpjcjzd)};
    Query ADODS_dxsz{mainADOC, registered("ADODS_dxsz", &ADODS_dxsz)};

    // Datasets and queries of the front desk, registration and settlement.
    Query ADODS_gzry{mainADOC, registered("ADODS_gzry", &ADODS_gzry)};
    Query ADOQ_czqx{mainADOC, registered("ADOQ_czqx", &ADOQ_czqx)};
    Query ADODS_fjlx{mainADOC, registered("ADODS_fjlx", &ADODS_fjlx)};
    Query ADODS_spfj{mainADOC, registered("ADODS_spfj", &ADODS_spfj)};
    Query ADODS_hydj{mainADOC, registered("ADODS_hydj", &ADODS_hydj)};
    Query ADOQ_hydjxx{mainADOC, registered("ADOQ_hydjxx", &ADOQ_hydjxx)};
    Query ADODS_js{mainADOC, registered("ADODS_js", &ADODS_js)};
    Query ADODS_zdjf{mainADOC, registered("ADODS_zdjf", &ADODS_zdjf)};
    Query ADODS_spxx{mainADOC, registered("ADODS_spxx", &ADODS_spxx)};
    Query ADOQ_xmbmxx{mainADOC, registered("ADOQ_xmbmxx", &ADOQ_xmbmxx)};
    Query ADOQ_fjlxxx{mainADOC, registered("ADOQ_fjlxxx", &ADOQ_fjlxxx)};
    Query ADOQ_xmlbxx{mainADOC, registered("ADOQ_xmlbxx", &ADOQ_xmlbxx)};
    Query ADODS_hyxx{mainADOC, registered("ADODS_hyxx", &ADODS_hyxx)};
    Query ADOQ_hybhxx{mainADOC, registered("ADOQ_hybhxx", &ADOQ_hybhxx)};
    Query ADODS_listjs{mainADOC, registered("ADODS_listjs", &ADODS_listjs)};
    Query ADODS_ydbj{mainADOC, registered("ADODS_ydbj", &ADODS_ydbj)};
    Query ADOQ_xfxm{mainADOC, registered("ADOQ_xfxm", &ADOQ_xfxm)};
    Query ADODS_xmqd{mainADOC, registered("ADODS_xmqd", &ADODS_xmqd)};
    Query ADOQ_gkxf{mainADOC, registered("ADOQ_gkxf", &ADOQ_gkxf)};
    Query ADOQ_xzfws{mainADOC, registered("ADOQ_xzfws", &ADOQ_xzfws)};
    Query ADOQ_xfmx{mainADOC, registered("ADOQ_xfmx", &ADOQ_xfmx)};
    Query ADOQ_zdhxf{mainADOC, registered("ADOQ_zdhxf", &ADOQ_zdhxf)};
    Query ADOQ_yhfa{mainADOC, registered("ADOQ_yhfa", &ADOQ_yhfa)};
    Query ADOQ_jzbj{mainADOC, registered("ADOQ_jzbj", &ADOQ_jzbj)};
    Query ADODS_gzd{mainADOC, registered("ADODS_gzd", &ADODS_gzd)};
    Query ADOQ_jzqdcx{mainADOC, registered("ADOQ_jzqdcx", &ADOQ_jzqdcx)};
    Query ADOQ_gzxf{mainADOC, registered("ADOQ_gzxf", &ADOQ_gzxf)};
    Query ADOQ_findgzqx{mainADOC, registered("ADOQ_findgzqx", &ADOQ_findgzqx)};
    Query ADODS_jbxx{mainADOC, registered("ADODS_jbxx", &ADODS_jbxx)};
    Query ADOQ_jzdjexx{mainADOC, registered("ADOQ_jzdjexx", &ADOQ_jzdjexx)};
    Query ADOQ_spkcxx{mainADOC, registered("ADOQ_spkcxx", &ADOQ_spkcxx)};
    Query ADOQ_gkxfxmxx{mainADOC, registered("ADOQ_gkxfxmxx", &ADOQ_gkxfxmxx)};
    Query ADOQ_fysrxx{mainADOC, registered("ADOQ_fysrxx", &ADOQ_fysrxx)};
    Query ADOQ_fysrhzxx{mainADOC, registered("ADOQ_fysrhzxx", &ADOQ_fysrhzxx)};
    Query ADOQ_fysrmx{mainADOC, registered("ADOQ_fysrmx", &ADOQ_fysrmx)};
    Query ADOQ_ysyfhz{mainADOC, registered("ADOQ_ysyfhz", &ADOQ_ysyfhz)};
    Query ADOQ_ysyfmx{mainADOC, registered("ADOQ_ysyfmx", &ADOQ_ysyfmx)};
    Query ADOQ_jyqkxssr{mainADOC, registered("ADOQ_jyqkxssr", &ADOQ_jyqkxssr)};
    Query ADOQ_hyxf{mainADOC, registered("ADOQ_hyxf", &ADOQ_hyxf)};
    Query ADOQ_hyzz{mainADOC, registered("ADOQ_hyzz", &ADOQ_hyzz)};
    Query ADOQ_hycz{mainADOC, registered("ADOQ_hycz", &ADOQ_hycz)};
    Query ADOQ_dhspjl{mainADOC, registered("ADOQ_dhspjl", &ADOQ_dhspjl)};
    Query ADODS_xssp{mainADOC, registered("ADODS_xssp", &ADODS_xssp)};
    Query ADOQ_spfjbhxx{mainADOC, registered("ADOQ_spfjbhxx", &ADOQ_spfjbhxx)};
    Query ADOQ_spfjmcxzxx{mainADOC, registered("ADOQ_spfjmcxzxx", &ADOQ_spfjmcxzxx)};
    Query ADODS_fjlxbjxx{mainADOC, registered("ADODS_fjlxbjxx", &ADODS_fjlxbjxx)};
    Query ADODS_fjlxfbjxx{mainADOC, registered("ADODS_fjlxfbjxx", &ADODS_fjlxfbjxx)};
    Query ADOQ_bjydbk{mainADOC, registered("ADOQ_bjydbk", &ADOQ_bjydbk)};
    Query ADOQ_gkxfsph{mainADOC, registered("ADOQ_gkxfsph", &ADOQ_gkxfsph)};
    Query ADOQ_gkkdsph{mainADOC, registered("ADOQ_gkkdsph", &ADOQ_gkkdsph)};
    Query ADOQ_spfjmcxx{mainADOC, registered("ADOQ_spfjmcxx", &ADOQ_spfjmcxx)};
    Query ADOQ_spfjlxzt{mainADOC, registered("ADOQ_spfjlxzt", &ADOQ_spfjlxzt)};
    Query ADOQ_jzdhybh{mainADOC, registered("ADOQ_jzdhybh", &ADOQ_jzdhybh)};
    Query ADOQ_hyjcxxhybh{mainADOC, registered("ADOQ_hyjcxxhybh", &ADOQ_hyjcxxhybh)};
    Query ADOQ_hyzzhybh{mainADOC, registered("ADOQ_hyzzhybh", &ADOQ_hyzzhybh)};
    Query ADOQ_hyczhybh{mainADOC, registered("ADOQ_hyczhybh", &ADOQ_hyczhybh)};
    Query ADOQ_hyjcczhybh{mainADOC, registered("ADOQ_hyjcczhybh", &ADOQ_hyjcczhybh)};
    Query ADOQ_jckmcxx{mainADOC, registered("ADOQ_jckmcxx", &ADOQ_jckmcxx)};
    Query ADOQ_hyjccz{mainADOC, registered("ADOQ_hyjccz", &ADOQ_hyjccz)};
    Query ADOQ_tpspxx{mainADOC, registered("ADOQ_tpspxx", &ADOQ_tpspxx)};
    Query ADOQ_hydhxx{mainADOC, registered("ADOQ_hydhxx", &ADOQ_hydhxx)};

    // Settings, base data and operators.
    Query ADODS_gzqx{mainADOC, registered("ADODS_gzqx", &ADODS_gzqx)};
    Query ADOQ_findsamery{mainADOC, registered("ADOQ_findsamery", &ADOQ_findsamery)};
    Query ADODS_tmptcsz{mainADOC, registered("ADODS_tmptcsz", &ADODS_tmptcsz)};
    Query ADODS_yhfa{mainADOC, registered("ADODS_yhfa", &ADODS_yhfa)};
    Query ADOQ_yhmx{mainADOC, registered("ADOQ_yhmx", &ADOQ_yhmx)};
    Query ADODS_xfyhsp{mainADOC, registered("ADODS_xfyhsp", &ADODS_xfyhsp)};
    Query ADODS_tmpyhmx{mainADOC, registered("ADODS_tmpyhmx", &ADODS_tmpyhmx)};
    Query ADOQ_jckxx{mainADOC, registered("ADOQ_jckxx", &ADOQ_jckxx)};
    Query ADODS_jcksp{mainADOC, registered("ADODS_jcksp", &ADODS_jcksp)};
    Query ADODS_tmpjckxx{mainADOC, registered("ADODS_tmpjckxx", &ADODS_tmpjckxx)};

    // Members.
    Query ADOQ_grxfmx{mainADOC, registered("ADOQ_grxfmx", &ADOQ_grxfmx)};
    Query ADODS_dhspqd{mainADOC, registered("ADODS_dhspqd", &ADODS_dhspqd)};
    Query ADODS_tmpdhsp{mainADOC, registered("ADODS_tmpdhsp", &ADODS_tmpdhsp)};
    Query ADOQ_hyjcxx{mainADOC, registered("ADOQ_hyjcxx", &ADOQ_hyjcxx)};

    // Goods, purchasing and stock.
    Query ADODS_ckxx{mainADOC, registered("ADODS_ckxx", &ADODS_ckxx)};
    Query ADODS_ghs{mainADOC, registered("ADODS_ghs", &ADODS_ghs)};
    Query ADOQ_djhzxx{mainADOC, registered("ADOQ_djhzxx", &ADOQ_djhzxx)};
    Query ADODS_tmphd{mainADOC, registered("ADODS_tmphd", &ADODS_tmphd)};
    Query ADODS_jhsp{mainADOC, registered("ADODS_jhsp", &ADODS_jhsp)};
    Query ADODS_tmpxzhd{mainADOC, registered("ADODS_tmpxzhd", &ADODS_tmpxzhd)};
    Query ADOQ_djhz{mainADOC, registered("ADOQ_djhz", &ADOQ_djhz)};
    Query ADOQ_djhzmx{mainADOC, registered("ADOQ_djhzmx", &ADOQ_djhzmx)};
    Query ADOQ_djmx{mainADOC, registered("ADOQ_djmx", &ADOQ_djmx)};
    Query ADOQ_djhzdh{mainADOC, registered("ADOQ_djhzdh", &ADOQ_djhzdh)};
    Query ADODS_djhzsj{mainADOC, registered("ADODS_djhzsj", &ADODS_djhzsj)};
    Query ADODS_spkc{mainADOC, registered("ADODS_spkc", &ADODS_spkc)};
    Query ADOQ_spkcck{mainADOC, registered("ADOQ_spkcck", &ADOQ_spkcck)};
    Query ADODS_kcbj{mainADOC, registered("ADODS_kcbj", &ADODS_kcbj)};
    Query ADODS_cbfx{mainADOC, registered("ADODS_cbfx", &ADODS_cbfx)};
    Query ADOQ_cbfxxx{mainADOC, registered("ADOQ_cbfxxx", &ADOQ_cbfxxx)};

    // Business queries and reports.
    Query ADODS_zdkr{mainADOC, registered("ADODS_zdkr", &ADODS_zdkr)};
    Query ADODS_ldkr{mainADOC, registered("ADODS_ldkr", &ADODS_ldkr)};
    Query ADOQ_jzd{mainADOC, registered("ADOQ_jzd", &ADOQ_jzd)};
    Query ADODS_zdxf{mainADOC, registered("ADODS_zdxf", &ADODS_zdxf)};
    Query ADOQ_ldxf{mainADOC, registered("ADOQ_ldxf", &ADOQ_ldxf)};
    Query ADOQ_jzdcx{mainADOC, registered("ADOQ_jzdcx", &ADOQ_jzdcx)};
    Query ADOQ_ygtchz{mainADOC, registered("ADOQ_ygtchz", &ADOQ_ygtchz)};
    Query ADOQ_ygtchzxx{mainADOC, registered("ADOQ_ygtchzxx", &ADOQ_ygtchzxx)};
    Query ADODS_ygtchz{mainADOC, registered("ADODS_ygtchz", &ADODS_ygtchz)};
    Query ADOQ_ygtcmx{mainADOC, registered("ADOQ_ygtcmx", &ADOQ_ygtcmx)};
    Query ADODS_ygtcmx{mainADOC, registered("ADODS_ygtcmx", &ADODS_ygtcmx)};
    Query ADOQ_ryybb{mainADOC, registered("ADOQ_ryybb", &ADOQ_ryybb)};
    Query ADOQ_jzdskrq{mainADOC, registered("ADOQ_jzdskrq", &ADOQ_jzdskrq)};
    Query ADOQ_yyybbxx{mainADOC, registered("ADOQ_yyybbxx", &ADOQ_yyybbxx)};
    Query ADODS_yyybb{mainADOC, registered("ADODS_yyybb", &ADODS_yyybb)};
    Query ADOQ_jzqdmx{mainADOC, registered("ADOQ_jzqdmx", &ADOQ_jzqdmx)};
    Query ADOQ_spxfmx{mainADOC, registered("ADOQ_spxfmx", &ADOQ_spxfmx)};
    Query ADOQ_spxfhzxx{mainADOC, registered("ADOQ_spxfhzxx", &ADOQ_spxfhzxx)};
    Query ADODS_spxfhz{mainADOC, registered("ADODS_spxfhz", &ADODS_spxfhz)};

    // Finance.
    Query ADODS_fyxm{mainADOC, registered("ADODS_fyxm", &ADODS_fyxm)};
    Query ADODS_srxm{mainADOC, registered("ADODS_srxm", &ADODS_srxm)};
    Query ADODS_fysrsj{mainADOC, registered("ADODS_fysrsj", &ADODS_fysrsj)};
    Query ADOQ_jyqkqtsr{mainADOC, registered("ADOQ_jyqkqtsr", &ADOQ_jyqkqtsr)};
    Query ADOQ_jyqkxscb{mainADOC, registered("ADOQ_jyqkxscb", &ADOQ_jyqkxscb)};
    Query ADOQ_jyqkqtzc{mainADOC, registered("ADOQ_jyqkqtzc", &ADOQ_jyqkqtzc)};
    Query ADOQ_jyqkdxsr{mainADOC, registered("ADOQ_jyqkdxsr", &ADOQ_jyqkdxsr)};
    Query ADOQ_jyqkdxzc{mainADOC, registered("ADOQ_jyqkdxzc", &ADOQ_jyqkdxzc)};

    // Named in the module but opened by no window.
    Query ADODS_jzhzt{mainADOC, registered("ADODS_jzhzt", &ADODS_jzhzt)};
    Query ADODS_listspfj{mainADOC, registered("ADODS_listspfj", &ADODS_listspfj)};
    Query ADODS_listsp{mainADOC, registered("ADODS_listsp", &ADODS_listsp)};
    Query ADOQ_spfjxzzt{mainADOC, registered("ADOQ_spfjxzzt", &ADOQ_spfjxzzt)};
};

// The single instance; set by whoever creates the module (start-up, tests).
extern TvexmorDMForm* vexmorDMForm;
