#include "ReservedWords.h"

#include "TextCompare.h"

#include <algorithm>
#include <array>

namespace {

// The words each server refuses as a table, column or alias name unless delimited, in lower case
// and sorted: PostgreSQL's reserved keywords with those it allows as function or type names only,
// and MariaDB's reserved words.
constexpr std::array kPostgreSqlWords = {
    u"all", u"analyse", u"analyze", u"and", u"any", u"array", u"as", u"asc", u"asymmetric",
    u"authorization", u"binary", u"both", u"case", u"cast", u"check", u"collate", u"collation",
    u"column", u"concurrently", u"constraint", u"create", u"cross", u"current_catalog",
    u"current_date", u"current_role", u"current_schema", u"current_time", u"current_timestamp",
    u"current_user", u"default", u"deferrable", u"desc", u"distinct", u"do", u"else", u"end",
    u"except", u"false", u"fetch", u"for", u"foreign", u"freeze", u"from", u"full", u"grant",
    u"group", u"having", u"ilike", u"in", u"initially", u"inner", u"intersect", u"into", u"is",
    u"isnull", u"join", u"lateral", u"leading", u"left", u"like", u"limit", u"localtime",
    u"localtimestamp", u"natural", u"not", u"notnull", u"null", u"offset", u"on", u"only",
    u"or", u"order", u"outer", u"overlaps", u"placing", u"primary", u"references", u"returning",
    u"right", u"select", u"session_user", u"similar", u"some", u"symmetric", u"table",
    u"tablesample", u"then", u"to", u"trailing", u"true", u"union", u"unique", u"user",
    u"using", u"variadic", u"verbose", u"when", u"where", u"window", u"with"
};

constexpr std::array kMySqlWords = {
    u"accessible", u"add", u"all", u"alter", u"analyze", u"and", u"as", u"asc", u"asensitive",
    u"before", u"between", u"bigint", u"binary", u"blob", u"both", u"by", u"call", u"cascade",
    u"case", u"change", u"char", u"character", u"check", u"collate", u"column", u"condition",
    u"constraint", u"continue", u"convert", u"create", u"cross", u"current_date",
    u"current_role", u"current_time", u"current_timestamp", u"current_user", u"cursor",
    u"databases", u"day_hour", u"day_microsecond", u"day_minute", u"day_second", u"dec",
    u"decimal", u"declare", u"default", u"delayed", u"delete", u"delete_domain_id", u"desc",
    u"describe", u"deterministic", u"distinct", u"distinctrow", u"div", u"do_domain_ids",
    u"double", u"drop", u"dual", u"each", u"else", u"elseif", u"enclosed", u"escaped",
    u"except", u"exists", u"exit", u"explain", u"false", u"fetch", u"float", u"float4",
    u"float8", u"for", u"force", u"foreign", u"from", u"fulltext", u"grant", u"group",
    u"having", u"high_priority", u"hour_microsecond", u"hour_minute", u"hour_second", u"if",
    u"ignore", u"ignore_domain_ids", u"in", u"index", u"infile", u"inner", u"inout",
    u"insensitive", u"insert", u"int", u"int1", u"int2", u"int3", u"int4", u"int8", u"integer",
    u"intersect", u"interval", u"into", u"is", u"iterate", u"join", u"key", u"keys", u"kill",
    u"leading", u"leave", u"left", u"like", u"limit", u"linear", u"lines", u"load",
    u"localtime", u"localtimestamp", u"lock", u"long", u"longblob", u"longtext", u"loop",
    u"low_priority", u"master_demote_to_replica", u"master_demote_to_slave",
    u"master_ssl_verify_server_cert", u"match", u"maxvalue", u"mediumblob", u"mediumint",
    u"mediumtext", u"middleint", u"minute_microsecond", u"minute_second", u"mod", u"modifies",
    u"natural", u"no_write_to_binlog", u"not", u"null", u"numeric", u"offset", u"on",
    u"optimize", u"optionally", u"or", u"order", u"out", u"outer", u"outfile", u"over",
    u"page_checksum", u"parse_vcol_expr", u"partition", u"portion", u"precision", u"primary",
    u"procedure", u"purge", u"range", u"read", u"read_write", u"reads", u"real", u"recursive",
    u"ref_system_id", u"references", u"regexp", u"release", u"rename", u"repeat", u"replace",
    u"require", u"resignal", u"restrict", u"return", u"returning", u"revoke", u"right",
    u"rlike", u"row_number", u"rows", u"schemas", u"second_microsecond", u"select",
    u"sensitive", u"separator", u"set", u"show", u"signal", u"smallint", u"spatial",
    u"specific", u"sql", u"sql_big_result", u"sql_buffer_result", u"sql_cache",
    u"sql_calc_found_rows", u"sql_no_cache", u"sql_small_result", u"sqlexception", u"sqlstate",
    u"sqlwarning", u"ssl", u"starting", u"stats_auto_recalc", u"stats_persistent",
    u"stats_sample_pages", u"straight_join", u"table", u"terminated", u"then", u"tinyblob",
    u"tinyint", u"tinytext", u"to", u"trailing", u"trigger", u"true", u"undo", u"union",
    u"unique", u"unlock", u"unsigned", u"update", u"usage", u"use", u"using", u"utc_date",
    u"utc_time", u"utc_timestamp", u"values", u"varbinary", u"varchar", u"varcharacter",
    u"varying", u"when", u"where", u"while", u"window", u"with", u"write", u"xor",
    u"year_month", u"zerofill"
};

template <class Words> bool Contains(const Words& words, QStringView name) {
    const QString lower = ts::AsciiLowerCase(name);
    return std::binary_search(words.begin(), words.end(), QStringView(lower),
                              [](QStringView a, QStringView b) { return a.compare(b) < 0; });
}

} // namespace

bool IsReservedWord(QStringView name, TatNameRules rules) {
    switch (rules) {
    case nrPostgreSQL: return Contains(kPostgreSqlWords, name);
    case nrMySQL: return Contains(kMySqlWords, name);
    case nrPlain: break;
    }
    return false;
}
